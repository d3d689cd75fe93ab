#pragma once
// The game shell: start-up, the strip of five screens that slides sideways and its buttons, the
// popups above the screens, music and the one sound-effect channel, the punch clock, the rate-me
// rule and the reaction to focus.
//
// GameMgr.cpp is in sections: start-up and frames, screens, popups, punch clock, sound.
// GameMgrPrestige.cpp: the prestige screen, its red dot and the sale's confirmation.
// GameMgrOffline.cpp: the offline return's popup and its payout.

#include "frame/audio/AudioSource.h"
#include "frame/core/ObjectRef.h"
#include "frame/core/SingleInstance.h"
#include "frame/core/Template.h"
#include "frame/core/Vec3.h"
#include "shell/PrestigeFigures.h"

#include <functional>
#include <memory>
#include <string_view>

struct SavedRange;

class Filler;
class GameObject;
class StoreSellAnim;
class Text;

class GameMgr : public SingleInstance<GameMgr, "GameManager"> {
public:
    // The range a key of its own is read in, or null: how a save from outside is checked.
    static const SavedRange* SavedRangeOf(std::string_view key);
    static constexpr float TASK_POS = 0;
    static constexpr float INVENTORY_POS = -375;
    static constexpr float DISPLAY_POS = -747;
    static constexpr float AWARDS_POS = -1105;
    static constexpr float PRESTIGE_POS = -1463;

    Template SettingPopupGO;
    ObjectRef SettingPopupInst;
    Template OfflinePopupGO;
    ObjectRef OfflinePopupInst;
    Template StorePopupGO;
    ObjectRef StorePopupInst;
    Template ConnectionLostGO;
    ObjectRef ConnectionLostGOInst;
    Template RateMeGO;
    Template PrestigeConfirmGO;
    Template LoadingScreenGO;
    GameObject* Panels = nullptr;
    GameObject* PrestigeBtn = nullptr;
    Filler* PrestigeProgress = nullptr;
    Text* PrestigeProgressText = nullptr;
    Text* PrestigeRequiredText = nullptr;
    Text* PrestigeText = nullptr;
    Text* PrestigeRewardText = nullptr;
    GameObject* prestigeNotifRedDot = nullptr;
    std::unique_ptr<AudioSource> MusicAudioSource;
    SoundClip Transition;
    float targetSlideX = 0;
    float SlideSpeed = 1;
    StoreSellAnim* gemsDropper = nullptr;
    int MaxLevel = 5;
    int TimesPrestiged = 0;
    int PunchClockLVL = 1;
    // Its cost in gems (level squared times 25) stays within a wallet's gems up to here.
    static constexpr int MAX_PUNCH_CLOCK_LVL = 6000;
    static constexpr int MAX_TIMES_PRESTIGED = 10000;
    Text* PunchClockTitle = nullptr;
    Text* PunchClockUPCost = nullptr;
    Text* punchClockCurrTime = nullptr;
    Text* punchClockNextTime = nullptr;
    Vec3 TransPosition;
    int NextPrestigeRewardSize = 0;

    // Where popups are placed, above the screens; the stage when none is wired.
    GameObject* PopupLayer = nullptr;
    // The open sale confirmation and the overlay of a sale under way: while either lives, the
    // sell button opens nothing, so one press after another never starts two sales.
    ObjectRef PrestigeConfirmInst;
    ObjectRef LoadingScreenInst;
    SoundClip Music;

    void Start() override;
    void Update() override;
    // A screen slides frame by frame.
    bool NeedsFrames() const override { return TransPosition.x != targetSlideX; }
    void OnApplicationFocus(bool focused) override;

    // Screens.
    void TasksClicked(bool quiet);
    void InventoryClicked(bool quiet);
    void DisplayClicked(bool quiet);
    void AwardsClicked(bool quiet);
    void PrestigeClicked(bool quiet);
    int GetCurrentScreenIndex() const;
    // Whether the screen at `screenPos` is the one in view, or the one sliding into view.
    bool InView(float screenPos) const { return targetSlideX == screenPos; }
    void HandleTransitions();

    // Popups.
    void SettingsClicked();
    void StoreClicked();
    void CloseStoreSettings();
    void ShowOfflinePopup(int minutesAway, float coins);
    void ClaimOffline();
    void ShowNetErrorPopup();

    // Punch clock.
    void SetPunchClockText();
    void UpgradePunchClock();
    void UpgradePunchClockConfirmed();
    // The gems the next punch clock level costs: level^2 x 25.
    int PunchClockCost() const { return PunchClockLVL * PunchClockLVL * 25; }

    // Sound.
    void PlaySFX(const SoundClip& effect, float delay);
    void MuteMusic();
    void UnmuteMusic();
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);

    // Reloads the game scene at the end of this frame, keeping the objects marked to survive it;
    // `betweenScenes` runs once the old scene is gone and before the new one is built.
    void LoadYourAsyncScene(std::function<void()> betweenScenes = {});

    // Prestige. The figures of the bakery as it stands.
    PrestigeFigures CurrentPrestigeFigures() const;
    // Shows the red dot on the sell button once the levels reach the requirement; never hides it
    // (opening the prestige screen does). Called after every regular level-up.
    void UpdatePrestige();
    // The sell button: opens the confirmation, unless one is open, a sale is under way or the
    // levels fall short.
    void ShowPrestigePopup();
    // The overlay that covers the bakery from the sale until the scene is rebuilt.
    void ShowPrestigeLoadingScreen();

private:
    void SlideTo(float target, bool quiet);
    void ShowPrestigeFigures(const PrestigeFigures& figures);
    AudioSource& Effects();
    AudioSource& MusicChannel();
    void CheckRateMe();
    GameObject& OpenPopup(const Template& popup);
    void ClosePopup(ObjectRef& instance);
};
