#pragma once
// The player's options, each saved under its own key. The settings popup that edits them comes
// later; the shell reads them at start.

#include "frame/core/SingleInstance.h"

class SettingsMgr : public SingleInstance<SettingsMgr, "SettingsMgr"> {
public:
    float volume = 0.5f;
    float SFXvolume = 0.5f;
    bool displayNotifs = true;
    bool workerNotifs = true;
    bool animated = true;
    bool Giftanimated = true;
    bool SpinAnimated = true;

    // Reads every option; a missing volume is 0.5, a missing switch is on.
    void Load();
};
