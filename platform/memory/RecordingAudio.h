#pragma once

#include "frame/services/AudioOut.h"

#include <string>
#include <vector>

// Remembers what was played, for tests.
class RecordingAudio : public AudioOut {
public:
    void PlayMusic(const std::string& clip, float volume) override {
        music = clip;
        musicVolume = volume;
    }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void PlayEffect(const std::string& clip, float volume) override {
        effects.push_back(clip);
        effectVolume = volume;
    }

    std::string music;
    float musicVolume = 0;
    std::vector<std::string> effects;
    // The volume of the last effect played.
    float effectVolume = 0;
};
