#pragma once

#include <string>

// A sound by name; the platform synthesizes it. Its length is known here so that the game can tell
// when a channel is busy without asking the platform.
struct SoundClip {
    std::string name;
    float seconds = 0;

    explicit operator bool() const { return !name.empty(); }
};
