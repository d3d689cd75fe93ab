/*
 * Shows the options held by SettingsMgr and sends each change back to it. The five switches share
 * one table and FlipSwitch, so a switch's option, flip method and marker stay together in its row.
 * Start fills the popup once; after that Update only watches the notification permission, and
 * rewrites its note when the permission changes.
 */
#include "shell/settingsPopup.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/services/LinkOpener.h"
#include "frame/services/Services.h"
#include "frame/view/Slider.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "shell/GameMgr.h"
#include "shell/SettingsMgr.h"

namespace {

// One switch: the option it shows, how SettingsMgr flips it, and its marker on the popup.
struct SwitchRow {
    // Member pointers name a field or method without an object, so the table can be constant and
    // is applied to the live SettingsMgr and popup when used.
    bool SettingsMgr::*option;
    void (SettingsMgr::*flip)();
    GameObject* settingsPopup::*marker;
};

// The order must match the rows of SWITCHES, because FlipSwitch uses these values as indexes; a
// row out of place would flip another option.
enum SwitchIndex { WORKER_NOTIFS, DISPLAY_NOTIFS, ANIMATE, GIFT_ANIMATE, SPIN_ANIMATE, NUM_SWITCHES };

constexpr SwitchRow SWITCHES[NUM_SWITCHES] = {
    {&SettingsMgr::workerNotifs, &SettingsMgr::WorkersNotifsChanged, &settingsPopup::WorkerNotifToggle},
    {&SettingsMgr::displayNotifs, &SettingsMgr::DisplayNotifsChanged, &settingsPopup::DisplayNotifToggle},
    {&SettingsMgr::animated, &SettingsMgr::ToggleAnimations, &settingsPopup::AnimateToggle},
    {&SettingsMgr::Giftanimated, &SettingsMgr::ToggleGiftAnimations, &settingsPopup::GiftAnimateToggle},
    {&SettingsMgr::SpinAnimated, &SettingsMgr::ToggleSpinAnimations, &settingsPopup::SpinAnimateToggle},
};

// What tells the player of a sale or idle staff that no notification could report.
const std::string MEANWHILE = "the offline return and the case badge show what happened meanwhile.";

} // namespace

// Depends on its two arguments alone. Whether notifications arrive while the page is closed
// matters only for Granted and NotAsked; the other two give one text either way.
std::string settingsPopup::ReachNote(NotificationPermission permission, bool arriveWhileClosed) {
    switch (permission) {
    case NotificationPermission::Granted:
        if (arriveWhileClosed) {
            return "";
        }
        return "Notifications arrive only while this page is open, even in the background. Once it is closed, " +
               MEANWHILE;
    case NotificationPermission::NotAsked:
        // The brackets limit the choice to the second sentence, so the first is there in both
        // cases.
        return std::string("Notifications are not allowed yet: you are asked when you turn one on or place a dessert "
                           "in a case.") +
               (arriveWhileClosed ? "" : " They arrive only while this page is open; " + MEANWHILE);
    case NotificationPermission::Denied:
        return "Notifications are blocked for this game: " + MEANWHILE;
    case NotificationPermission::Unsupported:
        return "This device cannot show notifications: " + MEANWHILE;
    }
    // Reached only by a value outside the four cases above.
    return "";
}

void settingsPopup::Start() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    versionText->SetText(appVersion);
    // Each marker shows the off state, hence the negation: an option that is true hides its
    // marker.
    for (const SwitchRow& row : SWITCHES) {
        (this->*row.marker)->SetActive(!(settings.*row.option));
    }
    VolumeSlider->SetValue(settings.GetVolume());
    SFXVolumeSlider->SetValue(settings.GetSFXVolume());
    ShowReach();
}

void settingsPopup::Update() { ShowReach(); }

void settingsPopup::ShowReach() {
    const Notifications& notifications = services().notifications;
    const NotificationPermission permission = notifications.Permission();
    // The optional starts empty and so equals no permission, which makes the first call write the
    // note. Later calls, one per update, return here until the player's answer changes the value.
    if (shownPermission_ == permission) {
        return;
    }
    shownPermission_ = permission;
    NotifReachText->SetText(ReachNote(permission, notifications.ArriveWhileClosed()));
}

void settingsPopup::AdjustVolume() { SettingsMgr::Instance().AdjustVolume(VolumeSlider->value()); }

void settingsPopup::SFXAdjustVolume() { SettingsMgr::Instance().SFXAdjustVolume(SFXVolumeSlider->value()); }

// The index is used unchecked, so callers pass a SwitchIndex below NUM_SWITCHES.
void settingsPopup::FlipSwitch(int index) {
    const SwitchRow& row = SWITCHES[index];
    SettingsMgr& settings = SettingsMgr::Instance();
    (settings.*row.flip)();
    (this->*row.marker)->SetActive(!(settings.*row.option));
    GameMgr& shell = GameMgr::Instance();
    shell.PlaySFX(shell.Transition, 0);
}

void settingsPopup::DisplayNotifsChanged() { FlipSwitch(DISPLAY_NOTIFS); }

void settingsPopup::WorkersNotifsChanged() { FlipSwitch(WORKER_NOTIFS); }

void settingsPopup::ToggleAnimations() { FlipSwitch(ANIMATE); }

void settingsPopup::ToggleGiftAnimations() { FlipSwitch(GIFT_ANIMATE); }

void settingsPopup::ToggleSpinAnimations() { FlipSwitch(SPIN_ANIMATE); }

void settingsPopup::ClickedDiscord() {
    services().links.Open(ChatLink);
    StatsManager::Instance().ClickedJoinDiscord();
}

void settingsPopup::ClickedTwitch() { services().links.Open(StreamLink); }

// Nothing is erased here; this only puts the confirmation on the shell's popup layer.
void settingsPopup::DeleteAllData() { scene().Instantiate(DeleteAllDataConfirmGO, GameMgr::Instance().PopupLayer); }

void settingsPopup::Close() { scene().Destroy(gameObject()); }
