/*
 * Makes a simulated player's taps on the running game, reached through its singletons and, for
 * gift boxes, the current scene. Each function first checks that what it taps is there, such as a
 * live popup, an active button or an owned station, and otherwise leaves the game alone. Nothing
 * is remembered between calls, so a strategy makes progress by calling again at its next think.
 */
#include "sim/PlayerHands.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/view/Button.h"
#include "gifts/GiftUnboxing.h"
#include "inventory/Display.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryMgr.h"
#include "progress/Award.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "recipes/TaskUpgradePurchaseOverlay.h"
#include "shell/GameMgr.h"
#include "shell/OfflinePopup.h"
#include "shell/SellStoreConfirm.h"

#include <algorithm>

namespace {

// Passes on the button's own answer; a null object or one without a button gives false.
bool Press(GameObject* object) { return object && object->button() && object->button()->Press(); }

bool HasFreeCase(const InventoryMgr& inventory) {
    return std::any_of(inventory.Displays.begin(), inventory.Displays.end(),
                       [](const Display* display) { return display && display->unlocked && !display->hasItem; });
}

} // namespace

namespace PlayerHands {

void ClaimOfflineReturn() {
    GameMgr& shell = GameMgr::Instance();
    if (GameObject* popup = shell.OfflinePopupInst.get()) {
        // The popup can still be found while its destruction is pending, and the claim must not be
        // made on it then.
        if (auto* offline = popup->GetBehaviour<OfflinePopup>(); offline && !popup->destroyPending()) {
            offline->ClaimOffline();
        }
    }
}

void ClaimHourlyGift() {
    InventoryMgr& inventory = InventoryMgr::Instance();
    if (inventory.HourlyAvailable && inventory.HourlyAvailable->activeInHierarchy()) {
        inventory.ClaimHourlyVideoReward();
    }
}

void UnwrapGiftBoxes() {
    for (GiftUnboxing* box : Scene::Current()->FindObjectsOfType<GiftUnboxing>()) {
        // A box gets one step per call: while its open button shows it is opened, and closing it
        // takes a later call.
        if (box->OpenBtn && box->OpenBtn->activeSelf()) {
            box->Open();
        } else if (!box->gameObject().destroyPending()) {
            box->Continue();
        }
    }
}

void SendSpecialToTray() {
    TaskMgr& book = TaskMgr::Instance();
    if (book.SpecialPopupOpen()) {
        book.SendToTray();
    }
}

void BakeAndSell(Task& station) {
    if (!station.Purchased) {
        return;
    }
    // Selling is tried first, and a press that succeeds ends the test, so baking waits for a later
    // call. Baking is also left alone while TimerFilling or WorkerHired[0] is set.
    if (!Press(station.SellButton) && !station.TimerFilling && !station.WorkerHired[0]) {
        Press(station.GoButton);
    }
}

void SpendUpgradePoints(Task& station) {
    if (station.upgradePoints <= 0 || !station.Purchased) {
        return;
    }
    station.ProcessLevelUp();
    auto* overlay = station.UpgradePanelInst ? station.UpgradePanelInst->GetBehaviour<TaskUpgradePurchaseOverlay>()
                                             : nullptr;
    while (overlay && station.upgradePoints > 0) {
        // Compared anew for each point, with ties going to speed: at 20 for speed and 10 for cost,
        // the next point goes to price. The loop ends when the upgrades have used up
        // upgradePoints.
        if (station.SpeedProgressPercentage <= station.CostProgressPercentage) {
            overlay->UpgradeSpeed();
        } else {
            overlay->UpgradePrice();
        }
    }
    station.onCloseClicked();
}

void TendDisplayCases() {
    InventoryMgr& inventory = InventoryMgr::Instance();
    for (Display* display : inventory.Displays) {
        if (display && display->ClaimGO && display->ClaimGO->activeSelf()) {
            display->CollectReward();
        }
    }
    for (GameObject* entry : inventory.InventoryList) {
        // Checked again before each entry, since displaying the last one may have filled the final
        // free case. An entry is displayed at most once per call, whatever its amount.
        if (!HasFreeCase(inventory)) {
            return;
        }
        auto* item = entry ? entry->GetBehaviour<InventoryItem>() : nullptr;
        if (item && !item->isDisplay && item->amount > 0) {
            item->Display();
        }
    }
}

void ClaimAwards() {
    for (const auto& [id, award] : StatsManager::Instance().Awards) {
        if (award && award->claimBtn && award->claimBtn->activeSelf() && award->claimBtn->button() &&
            award->claimBtn->button()->interactable()) {
            award->Claim();
        }
    }
}

bool SellStoreWhenMaxed() {
    GameMgr& shell = GameMgr::Instance();
    const PrestigeFigures figures = shell.CurrentPrestigeFigures();
    if (!figures.CanSell() || !figures.Maxed()) {
        return false;
    }
    shell.ShowPrestigePopup();
    // Read only after ShowPrestigePopup, which is what brings the popup up. Without a popup or its
    // SellStoreConfirm the result is false, so true means that Confirm was called.
    GameObject* popup = shell.PrestigeConfirmInst.get();
    auto* confirm = popup ? popup->GetBehaviour<SellStoreConfirm>() : nullptr;
    if (!confirm) {
        return false;
    }
    confirm->Confirm();
    return true;
}

} // namespace PlayerHands
