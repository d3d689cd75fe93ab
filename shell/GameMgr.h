#pragma once
// The game shell: start-up order, the level cap, the prestige count and the one sound-effect
// channel. The screens, popups and punch clock panel join it with the front end.

#include "frame/AudioSource.h"
#include "frame/SingleInstance.h"

#include <memory>

class GameMgr : public SingleInstance<GameMgr, "GameManager"> {
public:
    int MaxLevel = 5;
    int TimesPrestiged = 0;
    int PunchClockLVL = 1;

    void Start() override;

    // Called at every regular level-up; marks the store ready to sell once selling arrives.
    void UpdatePrestige() {}

    // Plays an effect on the shared channel: after `delay` seconds when delay > 0, else at once
    // unless another effect is still sounding.
    void PlaySFX(const SoundClip& effect, float delay);

    AudioSource& SoundEffects();

private:
    std::unique_ptr<AudioSource> soundEffects_;
};
