#include "shell/SettingsMgr.h"

#include "frame/store/KeyValueStore.h"
#include "frame/services/Services.h"

namespace {
// A switch is on when never saved or saved as 1.
bool Switch(const KeyValueStore& store, const char* key) { return !store.HasKey(key) || store.GetInt(key) == 1; }
} // namespace

void SettingsMgr::Load() {
    const KeyValueStore& store = services().store;
    volume = store.GetFloat("volume", 0.5f);
    SFXvolume = store.GetFloat("SFXvolume", 0.5f);
    displayNotifs = Switch(store, "displayNotifs");
    workerNotifs = Switch(store, "workerNotifs");
    animated = Switch(store, "animated");
    Giftanimated = Switch(store, "Giftanimated");
    SpinAnimated = Switch(store, "SpinAnimated");
}
