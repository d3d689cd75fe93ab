#pragma once

#include "frame/services/AudioOut.h"

// Plays the game's clips by name through the page's synthesizer (web/audio.js, WebAudio): short
// blips for the effects, a quiet loop for "music". Nothing sounds before the player's first tap or
// key, as browsers require; the game's own rule keeps one effect at a time.
class WebAudioOut : public AudioOut {
public:
    void PlayMusic(const std::string& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(const std::string& clip, float volume) override;
};
