#include "shell/GameMgr.h"

#include "frame/KeyValueStore.h"
#include "frame/Services.h"

void GameMgr::Start() {
    KeyValueStore& store = services().store;
    if (store.HasKey("PunchClockLVL")) {
        PunchClockLVL = store.GetInt("PunchClockLVL");
    }
    TimesPrestiged = store.GetInt("TimesPrestiged");
    MaxLevel = 5 + 5 * TimesPrestiged;
}

AudioSource& GameMgr::SoundEffects() {
    if (!soundEffects_) {
        soundEffects_ = std::make_unique<AudioSource>(scene(), AudioSource::Kind::Effects);
    }
    return *soundEffects_;
}

void GameMgr::PlaySFX(const SoundClip& effect, float delay) {
    AudioSource& channel = SoundEffects();
    if (delay > 0) {
        Invoke(
            [this, effect] {
                SoundEffects().clip = effect;
                SoundEffects().Play();
            },
            delay);
        return;
    }
    if (channel.isPlaying()) {
        return;
    }
    channel.clip = effect;
    channel.Play();
}
