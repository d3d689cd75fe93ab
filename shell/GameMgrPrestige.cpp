// GameMgr: the prestige screen, its red dot and the sale's confirmation.

#include "frame/core/Scene.h"
#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "shell/SellStoreConfirm.h"

#include <string>

namespace {

const std::string NOT_GROWN_TEXT =
    "Your bakery has not grown enough yet. \n<b><color=#ff00ffff>Master</color></b> more recipes to sell your "
    "store in exchange for <b><color=#00ffffff>Gems</color></b>. \n\nThe more <b><color=#ff00ffff>levels</color></b> "
    "you gain the more <b><color=#00ffffff>gems</color></b> you will be rewarded.";
const std::string SELL_TEXT =
    "Sell your store and start a new venture. You will be able to achieve higher levels and unlock new recipes with "
    "a new store.\n\nYou will lose all coins, trays, and non gifted recipes but gain the "
    "<b><color=#00ffffff>gems</color></b> indicated.";

// A text that is not wired is skipped, so the prestige screen fills in whatever labels it has.
void SetText(Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

// Counted afresh from the recipe book on each call and not stored, so the screen, the red dot and
// the sell button judge by the levels of that moment.
PrestigeFigures GameMgr::CurrentPrestigeFigures() const {
    const TaskMgr& book = TaskMgr::Instance();
    return PrestigeFigures::From(book.GetTotalLevels(), book.GetNumberUnlockables(MaxLevel), MaxLevel);
}

void GameMgr::PrestigeClicked(bool quiet) {
    CloseStoreSettings();
    if (prestigeNotifRedDot) {
        prestigeNotifRedDot->SetActive(false);
    }
    StatsManager::Instance().ClickedStats();
    SetPunchClockText();
    // Sets only the target: InView counts this screen as shown at once, while NeedsFrames stays
    // true until TransPosition.x has caught up.
    targetSlideX = PRESTIGE_POS;
    ShowPrestigeFigures(CurrentPrestigeFigures());
    if (!quiet) {
        PlaySFX(Transition, 0);
    }
}

void GameMgr::ShowPrestigeFigures(const PrestigeFigures& figures) {
    if (PrestigeProgress) {
        // A book without a single available recipe has no capacity to measure against.
        const float share = figures.capacity > 0
                                ? static_cast<float>(figures.total) / static_cast<float>(figures.capacity)
                                : 0.0f;
        // The bar takes a percentage: 30 levels out of a capacity of 120 give a share of 0.25 and
        // so 25.
        PrestigeProgress->SetPercentage(share * 100.0f);
    }
    SetText(PrestigeProgressText,
            std::to_string(figures.total) + "/" + std::to_string(figures.capacity) + " LVLs");
    SetText(PrestigeRequiredText, std::to_string(figures.required));
    // One verdict drives the button, the reward and the long text, so they cannot contradict each
    // other.
    const bool canSell = figures.CanSell();
    if (PrestigeBtn && PrestigeBtn->button()) {
        PrestigeBtn->button()->SetInteractable(canSell);
    }
    SetText(PrestigeRewardText, canSell ? std::to_string(figures.reward) : "--");
    SetText(PrestigeText, canSell ? SELL_TEXT : NOT_GROWN_TEXT);
}

void GameMgr::UpdatePrestige() {
    if (prestigeNotifRedDot && CurrentPrestigeFigures().CanSell()) {
        prestigeNotifRedDot->SetActive(true);
    }
}

void GameMgr::ShowPrestigePopup() {
    // CanSell is asked again here because the button's state dates from the last time the screen
    // was filled in, and the levels may have changed since.
    if (!PrestigeConfirmGO || PrestigeConfirmInst || LoadingScreenInst || !CurrentPrestigeFigures().CanSell()) {
        return;
    }
    GameObject& popup = OpenPopup(PrestigeConfirmGO);
    PrestigeConfirmInst = &popup;
    if (auto* confirm = popup.GetBehaviour<SellStoreConfirm>()) {
        confirm->Fill();
    }
}

void GameMgr::ShowPrestigeLoadingScreen() {
    // A second call while the overlay lives adds no other one.
    if (LoadingScreenGO && !LoadingScreenInst) {
        LoadingScreenInst = &OpenPopup(LoadingScreenGO);
    }
}
