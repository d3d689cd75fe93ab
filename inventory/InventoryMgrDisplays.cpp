/*
 * Runs the display cases: loading them, selling them for coins or gems, stacking them down the
 * pantry, and moving desserts in and out. numDisplaysPurchased ties these together: loading
 * recounts it, a purchase raises it, and the layout reads it. A purchase unlocks a case, enables
 * the one after it and lays everything out again, ending in UpdateInventory because the trays sit
 * below the cases. Taking a dessert back runs in two steps that share removeDisplayID.
 */
#include "inventory/InventoryMgr.h"

#include "frame/view/DisplayLayer.h"
#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "inventory/Display.h"
#include "inventory/InventoryItem.h"
#include "inventory/Shown.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

#include <cassert>

namespace {

// Where the legend sits above the point the next case would start at.
constexpr float LEGEND_RISE = 50;

} // namespace

GameObject& InventoryMgr::OpenPopup(const Template& popup) {
    return scene().Instantiate(popup, GameMgr::Instance().PopupLayer);
}

// The index is used unchecked and its entry must not be null. LoadDisplays and the purchases pass
// 1 or 2, the case following one that is unlocked.
void InventoryMgr::ShowCase(int id) {
    Displays[static_cast<std::size_t>(id)]->gameObject().AddDisplayLayer().SetEnabled(true);
}

void InventoryMgr::LoadDisplays() {
    const KeyValueStore& store = services().store;
    // Counted afresh on each load, so loading again does not add to an earlier total.
    numDisplaysPurchased = 0;
    for (int i = 0; i < static_cast<int>(Displays.size()); ++i) {
        ::Display* display = Displays[static_cast<std::size_t>(i)];
        if (!display) {
            continue;
        }
        display->Init();
        display->Load();
        if (!display->unlocked) {
            continue;
        }
        // A case with no saved key stays unfolded; only a stored 1 folds it.
        if (store.HasKey(display->MinimizedKey()) && store.GetInt(display->MinimizedKey()) == 1) {
            display->Minimize();
        }
        numDisplaysPurchased += 1;
        // Unlocking case 0 or 1 brings up the next one as the case on offer; case 2 has none after
        // it.
        if (i < 2) {
            ShowCase(i + 1);
        }
    }
}

// ---- purchases ----

void InventoryMgr::PurchaseDisplay(int id) {
    assert(id >= 0 && id < 3 && "PurchaseDisplay: a case id is 0, 1 or 2");
    ::Display& display = *Displays[static_cast<std::size_t>(id)];
    FinanceMgr& wallet = FinanceMgr::Instance();
    // The balance is checked first, and SubtractCoins can still refuse. Either way the method
    // leaves before the case or the count has changed.
    if (wallet.GetCoins() < display.coinCost || !wallet.SubtractCoins(display.coinCost, false)) {
        return;
    }
    display.Unlock();
    if (id <= 1) {
        ShowCase(id + 1);
    }
    numDisplaysPurchased += 1;
    PositionDisplaysAndTrays();
}

void InventoryMgr::PurchaseDisplayGems(int id) {
    assert(id >= 0 && id < 3 && "PurchaseDisplayGems: a case id is 0, 1 or 2");
    FinanceMgr& wallet = FinanceMgr::Instance();
    const int cost = Displays[static_cast<std::size_t>(id)]->gemCost;
    if (wallet.GetGems() < cost) {
        wallet.ShowNotEnoughGems();
        return;
    }
    // The unlocking is left to the callback, which captures this manager, so the manager must
    // still exist when it runs.
    wallet.SubtractGems(
        cost, [this] { PurchaseDisplayGemsConfirmed(); }, false);
}

void InventoryMgr::PurchaseDisplayGemsConfirmed() {
    // Only the case after the bought ones is ever visible locked, so it is the one paid for.
    const int k = numDisplaysPurchased;
    if (k >= static_cast<int>(Displays.size())) {
        return;
    }
    Displays[static_cast<std::size_t>(k)]->Unlock();
    if (k <= 1) {
        ShowCase(k + 1);
    }
    numDisplaysPurchased += 1;
    PositionDisplaysAndTrays();
}

// ---- layout ----

void InventoryMgr::PositionDisplaysAndTrays() {
    float y = InitialLocalY;
    for (int i = 0; i < static_cast<int>(Displays.size()); ++i) {
        ::Display* display = Displays[static_cast<std::size_t>(i)];
        if (!display) {
            continue;
        }
        GameObject& object = display->gameObject();
        Vec3 position = object.localPosition();
        position.y = y;
        object.SetLocalPosition(position);
        // Cases up to the first locked one take up height. With one purchased and none minimized,
        // cases 0 and 1 each move y down and case 2 does not, so the legend is placed from the
        // bottom of case 1.
        if (display->minimized) {
            y -= Y_DISPLAY_HEIGHT_MINIMIZED;
        } else if (numDisplaysPurchased >= i) {
            y -= Y_DISPLAY_HEIGHT;
        }
    }
    if (Legend) {
        Vec3 position = Legend->localPosition();
        position.y = y + LEGEND_RISE;
        Legend->SetLocalPosition(position);
    }
    // The trays are placed from the same purchase count and minimized flags, so they have to
    // follow every change of the cases' layout.
    UpdateInventory();
}

// ---- placing and taking back ----

void InventoryMgr::DisplayItem(const ::InventoryItem& itemToDisplay) {
    ::Display* free = nullptr;
    // The lowest-numbered unlocked case without an item wins.
    for (::Display* display : Displays) {
        if (display && display->unlocked && !display->hasItem) {
            free = display;
            break;
        }
    }
    if (!free) {
        OpenPopup(DisplayWarningGO);
        return;
    }
    // A case that could not take the dessert leaves the unit on its tray.
    if (!free->Assign(itemToDisplay)) {
        return;
    }
    // One unit goes into a case whatever amount is selected for selling, so the multiplier is 1
    // during RemoveItem and the player's choice is put back afterwards.
    const int multiplier = sellMultiplier;
    sellMultiplier = 1;
    RemoveItem(itemToDisplay.Name, itemToDisplay.quality);
    sellMultiplier = multiplier;
    UpdateInventory();
}

void InventoryMgr::ShowDisplayRemove(int DisplayID) {
    // The popup carries no id of its own from here; ConfirmRemoveItem reads this field, so it must
    // be set before the player can confirm.
    removeDisplayID = DisplayID;
    OpenPopup(DisplayRemoveDessertGO);
}

void InventoryMgr::ConfirmRemoveItem() {
    if (removeDisplayID >= 0 && removeDisplayID < static_cast<int>(Displays.size())) {
        ::Display* display = Displays[static_cast<std::size_t>(removeDisplayID)];
        if (display && display->hasItem) {
            display->Remove(true);
        }
    }
    // Forgetting the id means that a second confirmation without a new ShowDisplayRemove fails the
    // range check and removes nothing.
    removeDisplayID = -1;
    UpdateInventory();
}

// ---- badge ----

void InventoryMgr::FlagDisplayNotif() { SetShown(DisplayNotif, true); }

void InventoryMgr::ClearDisplayNotif() { SetShown(DisplayNotif, false); }
