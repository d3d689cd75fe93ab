#pragma once
// The two audio channels: a music loop and one channel for sound effects. Clips are named; the
// platform synthesizes or plays them.

#include <string>

class AudioOut {
public:
    virtual ~AudioOut() = default;

    virtual void PlayMusic(const std::string& clip, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(const std::string& clip, float volume) = 0;
};
