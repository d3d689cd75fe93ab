/*
 * Runs the shell of the game: it restores saved values, slides the panels between five screens,
 * opens popups, sells punch clock upgrades and drives the effects and music channels. The screen
 * methods only set targetSlideX; HandleTransitions, called from Update, moves the panels towards
 * it over the following frames. Opening the store or the settings closes both first, so the two
 * never stand open together. Saved numbers pass through SavedReader with the ranges listed in
 * SHELL_RANGES.
 */
#include "shell/GameMgr.h"

#include "boosts/BoosterMgr.h"
#include "frame/core/Log.h"
#include "frame/store/SavedReader.h"
#include "frame/view/Filler.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "shell/SaveMgr.h"
#include "shell/NotificationManager.h"
#include "shell/SettingsMgr.h"
#include "wallet/FinanceMgr.h"
#include "wallet/StoreSellAnim.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// The shell's saved keys and the ranges they are read in.
constexpr std::array<SavedRange, 3> SHELL_RANGES{{
    {"PunchClockLVL", 1, GameMgr::MAX_PUNCH_CLOCK_LVL},
    {"fromPrestige", 0, FinanceMgr::MAX_GEMS},
    {"TimesPrestiged", 0, GameMgr::MAX_TIMES_PRESTIGED},
}};

} // namespace

void GameMgr::Start() {
    KeyValueStore& store = services().store;
    // The authored position is the starting point: slides change only x, so the other coordinates
    // stay as laid out.
    if (Panels) {
        TransPosition = Panels->localPosition();
    }
    const SavedReader saved(store, services().log);
    // Without a saved level the field keeps its initial value.
    if (store.HasKey("PunchClockLVL")) {
        PunchClockLVL = saved.Int("PunchClockLVL", RangeOf(SHELL_RANGES, "PunchClockLVL"), 1);
    }
    SetPunchClockText();
    const int fromPrestige = saved.Int("fromPrestige", RangeOf(SHELL_RANGES, "fromPrestige"));
    // Gems left over from a prestige are dropped at the next start. Setting the key back to 0
    // keeps them from dropping again on later starts, and this happens even when there is no
    // dropper.
    if (fromPrestige > 0) {
        if (gemsDropper) {
            gemsDropper->DropGemsNow(fromPrestige);
        }
        store.SetInt("fromPrestige", 0);
    }
    TimesPrestiged = saved.Int("TimesPrestiged", RangeOf(SHELL_RANGES, "TimesPrestiged"));
    // The cap grows by five with each prestige: 5 at none, 10 after one, 15 after two.
    MaxLevel = 5 + 5 * TimesPrestiged;
    targetSlideX = TASK_POS;
    SettingsMgr::Instance().Load();
    MusicChannel().clip = Music;
    MusicChannel().Play();
    NotificationManager::Instance().CancelWorkerNotif();
}

void GameMgr::Update() {
    HandleTransitions();
    CheckRateMe();
    Filler::staticUpdate(scene());
}

void GameMgr::OnApplicationFocus(bool focused) {
    if (focused) {
        // Every return to the app is measured against trusted time.
        SaveMgr::Instance().CheckTime();
    } else {
        // Losing focus sends the panels back to the recipe screen. The target is set directly and
        // not through SlideTo, so no sound plays.
        targetSlideX = TASK_POS;
    }
}

// ---- screens ----

void GameMgr::HandleTransitions() {
    // Exact comparison of floats works here because every slide ends by assigning the target
    // itself.
    if (TransPosition.x == targetSlideX) {
        return;
    }
    if (!SettingsMgr::Instance().animated) {
        TransPosition.x = targetSlideX;
    } else {
        // The slide is paced by frames: each covers 80 % of what is left.
        const float current = std::trunc(TransPosition.x);
        // From 500 to a target of 0 the steps are 400, 80, 16 and 3.2, leaving 100, 20, 4 and 0.8.
        // The next frame truncates 0.8 to 0, gets a step of 0 and lands on the target. Without the
        // threshold of 2 the slide would have no sure end.
        float step = 0;
        if (targetSlideX > current) {
            step = (targetSlideX - current) / 1.25f;
            TransPosition.x += step;
        } else {
            step = (current - targetSlideX) / 1.25f;
            TransPosition.x -= step;
        }
        SlideSpeed = step;
        if (std::fabs(step) <= 2) {
            TransPosition.x = targetSlideX;
            SlideSpeed = 0;
        }
    }
    if (Panels) {
        Panels->SetLocalPosition(TransPosition);
    }
}

void GameMgr::SlideTo(float target, bool quiet) {
    targetSlideX = target;
    if (!quiet) {
        PlaySFX(Transition, 0);
    }
}

// A quiet call leaves an open store or settings popup alone; the other screen methods close both
// even when quiet.
void GameMgr::TasksClicked(bool quiet) {
    if (!quiet) {
        CloseStoreSettings();
    }
    SlideTo(TASK_POS, quiet);
}

void GameMgr::InventoryClicked(bool quiet) {
    CloseStoreSettings();
    BoosterMgr::Instance().SetBoostText();
    SlideTo(INVENTORY_POS, quiet);
}

void GameMgr::DisplayClicked(bool quiet) {
    CloseStoreSettings();
    InventoryMgr::Instance().ClearDisplayNotif();
    InventoryMgr::Instance().UpdateInventory();
    SlideTo(DISPLAY_POS, quiet);
}

void GameMgr::AwardsClicked(bool quiet) {
    CloseStoreSettings();
    StatsManager& stats = StatsManager::Instance();
    stats.UpdateAwardsProgress();
    stats.DistributeAwards();
    stats.HideAwardNotif();
    SlideTo(AWARDS_POS, quiet);
}

// Judged by the target and not by the current position, so during a slide it already gives the
// destination. The order of the array defines the indices, and a target that matches none of them
// counts as the recipe screen, 0.
int GameMgr::GetCurrentScreenIndex() const {
    const float positions[] = {TASK_POS, INVENTORY_POS, DISPLAY_POS, AWARDS_POS, PRESTIGE_POS};
    for (int index = 0; index < 5; ++index) {
        if (targetSlideX == positions[index]) {
            return index;
        }
    }
    return 0;
}

// ---- popups ----

GameObject& GameMgr::OpenPopup(const Template& popup) { return scene().Instantiate(popup, PopupLayer); }

void GameMgr::ClosePopup(ObjectRef& instance) {
    // The reference may be empty or its object already gone; then there is nothing to destroy, and
    // it is only reset.
    if (GameObject* open = instance.get()) {
        scene().Destroy(*open);
    }
    instance.reset();
}

void GameMgr::CloseStoreSettings() {
    ClosePopup(StorePopupInst);
    ClosePopup(SettingPopupInst);
}

void GameMgr::SettingsClicked() {
    // Closing first means that a second press replaces the popup and does not stack another on
    // top.
    CloseStoreSettings();
    SettingPopupInst = &OpenPopup(SettingPopupGO);
}

void GameMgr::StoreClicked() {
    CloseStoreSettings();
    StorePopupInst = &OpenPopup(StorePopupGO);
}

void GameMgr::ShowNetErrorPopup() {
    // Further failures while the popup is open change nothing. Once it is destroyed, the next
    // failure opens a new one.
    if (!ConnectionLostGOInst && ConnectionLostGO) {
        ConnectionLostGOInst = &OpenPopup(ConnectionLostGO);
    }
}

void GameMgr::CheckRateMe() {
    KeyValueStore& store = services().store;
    // Runs every frame, so the saved key is what limits the offer to one showing. It needs at
    // least one prestige, seven or more active tasks and more than 500 coins.
    if (TimesPrestiged <= 0 || store.HasKey("RateMeShown") || TaskMgr::Instance().lastActiveTasks <= 6 ||
        FinanceMgr::Instance().GetCoins() <= 500) {
        return;
    }
    // Written before the template is checked, so the offer counts as made even in a scene without
    // the popup.
    store.SetInt("RateMeShown", 1);
    if (RateMeGO) {
        OpenPopup(RateMeGO);
    }
}

void GameMgr::LoadYourAsyncScene(std::function<void()> betweenScenes) {
    scene().RequestReload(std::move(betweenScenes));
}

// ---- punch clock ----

void GameMgr::SetPunchClockText() {
    // At level 3 the cost is 3 * 3 * 25 = 225 gems, the current time 10 hours and the next 11. The
    // cost formula is repeated in UpgradePunchClock, so both must change together.
    const int level = PunchClockLVL;
    if (PunchClockTitle) {
        PunchClockTitle->SetText("LVL " + std::to_string(level) + " Punch Clock");
    }
    if (PunchClockUPCost) {
        PunchClockUPCost->SetText(FinanceMgr::GetCurrencyString(static_cast<float>(level * level * 25)));
    }
    if (punchClockCurrTime) {
        punchClockCurrTime->SetText(std::to_string(level + 7) + "Hrs");
    }
    if (punchClockNextTime) {
        punchClockNextTime->SetText(std::to_string(level + 8) + "Hrs");
    }
}

void GameMgr::UpgradePunchClock() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    const int cost = PunchClockLVL * PunchClockLVL * 25;
    // A balance equal to the cost is enough.
    if (wallet.GetGems() < cost) {
        wallet.ShowNotEnoughGems();
        return;
    }
    // The level rises only in the callback, so a purchase that is not confirmed changes nothing
    // here.
    wallet.SubtractGems(cost, [this] { UpgradePunchClockConfirmed(); }, false);
}

// Takes no payment itself, so it must be reached only through the callback of SubtractGems. The
// level is saved at once, before the texts are refreshed.
void GameMgr::UpgradePunchClockConfirmed() {
    PunchClockLVL += 1;
    services().store.SetInt("PunchClockLVL", PunchClockLVL);
    SetPunchClockText();
}

// ---- sound ----

AudioSource& GameMgr::Effects() { return scene().effects(); }

AudioSource& GameMgr::MusicChannel() {
    // Created on first use, so a volume can be set before Start has chosen the music.
    if (!MusicAudioSource) {
        MusicAudioSource = std::make_unique<AudioSource>(scene(), AudioSource::Kind::Music);
    }
    return *MusicAudioSource;
}

void GameMgr::PlaySFX(const SoundClip& effect, float delay) {
    if (delay > 0) {
        // The clip is captured by copy, because the caller's reference may be gone when the delay
        // ends. A delayed effect then replaces the channel's clip and plays at once, while an
        // immediate one goes through PlayWhenFree and is skipped if the channel is busy.
        Invoke(
            [this, effect] {
                Effects().clip = effect;
                Effects().Play();
            },
            delay);
        return;
    }
    Effects().PlayWhenFree(effect);
}

// Muting keeps the music faintly audible at a twentieth of the player's volume: 0.8 becomes 0.04.
void GameMgr::MuteMusic() { MusicChannel().SetVolume(SettingsMgr::Instance().volume * 0.05f); }

void GameMgr::UnmuteMusic() { MusicChannel().SetVolume(SettingsMgr::Instance().volume * SettingsMgr::MUSIC_SHARE); }

// Sets the value as given; unlike the two methods above, it does not scale by the player's volume.
void GameMgr::SetMusicVolume(float value) { MusicChannel().SetVolume(value); }

void GameMgr::SetEffectsVolume(float value) { Effects().SetVolume(value); }
