#pragma once
// The settings popup, on the top object of its template: the two volume sliders, the five
// switches (each with a marker shown while it is off), what notifications can reach the player
// here, whether the device keeps the save, the app's version, the community links, the save's own
// popup (export, import, backups) and the erasing of all data. It holds no state of
// its own: everything is read from SettingsMgr when it opens and written through it.

#include "frame/core/Behaviour.h"
#include "frame/core/Template.h"
#include "frame/services/Notifications.h"
#include "frame/services/SaveCarrier.h"

#include <optional>
#include <string>

class GameObject;
class Slider;
class Text;

class settingsPopup : public Behaviour {
public:
    Text* versionText = nullptr;
    Slider* VolumeSlider = nullptr;
    Slider* SFXVolumeSlider = nullptr;
    GameObject* WorkerNotifToggle = nullptr;
    GameObject* DisplayNotifToggle = nullptr;
    GameObject* AnimateToggle = nullptr;
    GameObject* GiftAnimateToggle = nullptr;
    GameObject* SpinAnimateToggle = nullptr;
    // Says plainly when notifications cannot arrive, and what tells the player what happened then.
    Text* NotifReachText = nullptr;
    // Whether the device keeps the save for good.
    Text* StorageText = nullptr;
    // The confirmation asked before all data is erased.
    Template DeleteAllDataConfirmGO;
    // Export, import and the backups.
    Template SavesPopupGO;
    // Authored settings: the app's version, the player chat and the streaming channel addresses.
    std::string appVersion;
    std::string ChatLink;
    std::string StreamLink;

    // Shows the options as they are.
    void Start() override;
    // Keeps the notification note in step with the player's answer to the permission prompt.
    void Update() override;
    // Open, it polls for the save's keeping.
    bool NeedsFrames() const override { return true; }

    // The sliders moved.
    void AdjustVolume();
    void SFXAdjustVolume();
    // The switches: each flips its option, shows its marker and plays the transition sound.
    void DisplayNotifsChanged();
    void WorkersNotifsChanged();
    void ToggleAnimations();
    void ToggleGiftAnimations();
    void ToggleSpinAnimations();
    void ClickedDiscord();
    void ClickedTwitch();
    void ClickedSaves();
    // Asks once more before erasing: nothing brings the bakery back.
    void DeleteAllData();
    void Close();

    // The note for what the platform allows; empty when notifications arrive whenever they are due.
    static std::string ReachNote(NotificationPermission permission, bool arriveWhileClosed);

private:
    void FlipSwitch(int row);
    void ShowReach();
    void ShowStorage();

    std::optional<NotificationPermission> shownPermission_;
    std::optional<SaveKeeping> shownKeeping_;
};
