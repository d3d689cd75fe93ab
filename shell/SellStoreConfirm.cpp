/*
 * Fills the popup from the shell's prestige figures, then either closes it or carries out the
 * sale. Fill leaves the reward on the shell and Prestige pays out that stored number, so Fill has
 * to run first. The new scene loads only after the inventory and the recipes have each called
 * back.
 */
#include "shell/SellStoreConfirm.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/services/LocalClock.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Text.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

#include <string>

namespace {

// The hourly gift's last claim is set this far before the sale (5 minutes, in ticks).
constexpr Tick HOURLY_GIFT_SETBACK = 3000000000;

// A picture that was not wired up is skipped.
void SetShown(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void SellStoreConfirm::Fill() {
    GameMgr& shell = GameMgr::Instance();
    const PrestigeFigures figures = shell.CurrentPrestigeFigures();
    shell.NextPrestigeRewardSize = figures.reward;
    ShowRewardPicture(figures.reward);
    if (PrestigePopupRewardText) {
        PrestigePopupRewardText->SetText(std::to_string(figures.reward));
    }
    if (PrestigePopupWaitText) {
        // With a reward of 120 and a best of 300 the text names 300; once the two are equal it
        // turns to praise.
        PrestigePopupWaitText->SetText(figures.reward < figures.best
                                           ? "You could earn <color=\"blue\">" + std::to_string(figures.best) +
                                                 " gems </color> by waiting until your bar is full before selling "
                                                 "your store."
                                           : "You've maximized your profits by filling up your bar!");
    }
}

void SellStoreConfirm::ShowRewardPicture(int reward) {
    // The crate is hidden with the others, so that exactly one picture shows whatever the
    // template's authors left visible.
    for (GameObject* picture : {PrestigePopupCrate, PrestigePopupChest, PrestigePopupGem, PrestigePopupBag}) {
        SetShown(picture, false);
    }
    // Tested from the largest size down, so each limit belongs to the bigger picture: 400 shows
    // the crate, 399 and 100 the bag, 99 the gem.
    if (reward >= 400) {
        SetShown(PrestigePopupCrate, true);
    } else if (reward >= 100) {
        SetShown(PrestigePopupBag, true);
    } else {
        SetShown(PrestigePopupGem, true);
    }
}

void SellStoreConfirm::Confirm() {
    Prestige();
    scene().Destroy(gameObject());
}

void SellStoreConfirm::Cancel() { scene().Destroy(gameObject()); }

void SellStoreConfirm::Prestige() {
    if (PrestigeInProgress) {
        return;
    }
    GameMgr& shell = GameMgr::Instance();
    // Judged before the level cap rises and the recipes are reset, so the bar counts as it stood
    // at the sale.
    if (shell.CurrentPrestigeFigures().Maxed()) {
        StatsManager::Instance().IncreaseStoresMaxxed();
    }
    PrestigeInProgress = true;
    shell.ShowPrestigeLoadingScreen();
    KeyValueStore& store = services().store;
    // The stored reward is used rather than a new calculation, so the gems credited below match
    // the number the popup showed.
    store.SetInt("fromPrestige", shell.NextPrestigeRewardSize);
    shell.MaxLevel += 5;
    FinanceMgr& wallet = FinanceMgr::Instance();
    wallet.AddGems(shell.NextPrestigeRewardSize, false);
    wallet.ClearCoins();
    InventoryMgr::Instance().Prestige([this] { InventoryPrestigeFinished(); });
    TaskMgr::Instance().Prestige([this] { TasksPrestigeFinished(); });
    shell.TimesPrestiged += 1;
    store.SetInt("TimesPrestiged", shell.TimesPrestiged);
    // A sale at 12:00 is saved as a claim at 11:55.
    store.SetTicks("TimeOfLastHourlyTicks", services().clock.LocalNow() - HOURLY_GIFT_SETBACK);
}

void SellStoreConfirm::InventoryPrestigeFinished() {
    InventoryPrestiged = true;
    ReloadWhenBothFinished();
}

void SellStoreConfirm::TasksPrestigeFinished() {
    TasksPrestiged = true;
    ReloadWhenBothFinished();
}

// The resets may finish in either order: the first to report finds the other flag still false and
// does nothing, and the second starts the load.
void SellStoreConfirm::ReloadWhenBothFinished() {
    if (InventoryPrestiged && TasksPrestiged) {
        GameMgr::Instance().LoadYourAsyncScene();
    }
}
