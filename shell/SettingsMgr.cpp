/*
 * Keeps the options in memory and in the store together, and passes volumes on to the shell and
 * notification switches to their manager. Load sends the saved volumes through the same setters
 * the sliders use, so it also writes them back and needs the shell to exist already.
 */
#include "shell/SettingsMgr.h"

#include "frame/core/Log.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "shell/GameMgr.h"
#include "shell/NotificationManager.h"

#include <cmath>
#include <string>

namespace {

// A switch is on when saved as 1, and `unset` when never saved.
bool Switch(const KeyValueStore& store, const char* key, bool unset = true) {
    // HasKey tells a missing switch from one saved as 0; a saved 2 also counts as off.
    return store.HasKey(key) ? store.GetInt(key) == 1 : unset;
}

} // namespace

void SettingsMgr::Load() {
    const KeyValueStore& store = services().store;
    AdjustVolume(ReadVolume(store, "volume"));
    SFXAdjustVolume(ReadVolume(store, "SFXvolume"));
    displayNotifs = Switch(store, "displayNotifs");
    workerNotifs = Switch(store, "workerNotifs");
    // Unset, the animations follow the device's wish for less motion.
    const bool moving = !services().reducedMotion;
    animated = Switch(store, "animated", moving);
    Giftanimated = Switch(store, "Giftanimated", moving);
    SpinAnimated = Switch(store, "SpinAnimated", moving);
}

float SettingsMgr::ReadVolume(const KeyValueStore& store, const char* key) const {
    const float stored = store.GetFloat(key, DEFAULT_VOLUME);
    // A volume that is not a number would silence the browser's audio for good at the first tap.
    if (!std::isfinite(stored) || stored < 0 || stored > 1) {
        services().log.Warning(std::string("Saved volume under \"") + key + "\" is " + std::to_string(stored) +
                               ", not 0 to 1; using 0.5");
        return DEFAULT_VOLUME;
    }
    return stored;
}

void SettingsMgr::AdjustVolume(float newVolume) {
    volume = newVolume;
    services().store.SetFloat("volume", volume);
    // Only the channel gets the reduced value: a volume of 0.5 is saved as 0.5 and played at 0.25.
    GameMgr::Instance().SetMusicVolume(volume * MUSIC_SHARE);
}

void SettingsMgr::SFXAdjustVolume(float newVolume) {
    SFXvolume = newVolume;
    services().store.SetFloat("SFXvolume", SFXvolume);
    GameMgr::Instance().SetEffectsVolume(SFXvolume);
}

// Works on the member itself through the reference, so memory and store hold the same new value on
// return.
void SettingsMgr::Flip(bool& option, const char* key) {
    option = !option;
    services().store.SetFlag(key, option);
}

void SettingsMgr::DisplayNotifsChanged() {
    // The flip comes first, so the new value is set and stored before the manager is told of the
    // switch.
    Flip(displayNotifs, "displayNotifs");
    NotificationManager::Instance().DisplayNotifsSwitched();
}

void SettingsMgr::WorkersNotifsChanged() {
    Flip(workerNotifs, "workerNotifs");
    NotificationManager::Instance().WorkerNotifsSwitched();
}

void SettingsMgr::ToggleAnimations() { Flip(animated, "animated"); }

void SettingsMgr::ToggleGiftAnimations() { Flip(Giftanimated, "Giftanimated"); }

void SettingsMgr::ToggleSpinAnimations() { Flip(SpinAnimated, "SpinAnimated"); }
