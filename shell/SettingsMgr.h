#pragma once
// The player's options, each saved under its own key on every change: the music and effects
// volumes (floats, 0 to 1), and the switches for the two notifications and the three animations
// (1 on, 0 off). The settings popup edits them; the shell, the gift box and the wheel read them.

#include "frame/core/SingleInstance.h"

class KeyValueStore;

class SettingsMgr : public SingleInstance<SettingsMgr, "SettingsMgr"> {
public:
    static constexpr float DEFAULT_VOLUME = 0.5f;
    // The music plays at this share of its volume.
    static constexpr float MUSIC_SHARE = 0.5f;

    float volume = DEFAULT_VOLUME;
    float SFXvolume = DEFAULT_VOLUME;
    bool displayNotifs = true;
    bool workerNotifs = true;
    bool animated = true;
    bool Giftanimated = true;
    bool SpinAnimated = true;

    // Reads every option and applies the volumes. A volume that is missing, not a number or
    // outside 0 to 1 reads as 0.5, and both volumes are written back, so after the first start
    // both keys exist. A switch is on when its key is missing or holds 1, off for anything else.
    void Load();

    // Sets a volume (0 to 1), saves it and applies it to its channel.
    void AdjustVolume(float newVolume);
    void SFXAdjustVolume(float newVolume);
    float GetVolume() const { return volume; }
    float GetSFXVolume() const { return SFXvolume; }

    // Each flips one switch and saves it. Flipping a notification switch either way withdraws
    // that notification; turning one on also asks for leave to notify, so call these from a tap.
    void DisplayNotifsChanged();
    void WorkersNotifsChanged();
    void ToggleAnimations();
    void ToggleGiftAnimations();
    void ToggleSpinAnimations();

private:
    float ReadVolume(const KeyValueStore& store, const char* key) const;
    void Flip(bool& option, const char* key);
};
