/*
 * Lays out the pantry's tray grid and sells further trays. UpdateInventory drives the layout: it
 * places one view for each stack that holds units, then the empty trays, then the locked purchase
 * tray, with a running slot number deciding where each goes. SlotPosition turns that number into
 * coordinates and leaves room above for the display cases. A change to the stacks, the tray count
 * or the cases therefore needs another UpdateInventory before the grid is right.
 */
#include "inventory/InventoryMgr.h"

#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "inventory/Display.h"
#include "inventory/InventoryItem.h"
#include "inventory/Shown.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Quality.h"
#include "recipes/Task.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Trays count from slot 3, row 1, so that the first row lies one row spacing below the cases.
constexpr int FIRST_TRAY_SLOT = 3;

} // namespace

// ---- the tray view ----

GameObject* InventoryMgr::Content() const {
    // The result is null when Inventory is unwired or either child is not found.
    GameObject* viewport = Inventory ? Inventory->Child("Viewport") : nullptr;
    return viewport ? viewport->Child("Content") : nullptr;
}

void InventoryMgr::DestroyViews(std::vector<GameObject*>& views) {
    for (GameObject* view : views) {
        scene().Destroy(*view);
    }
    // The list is emptied together with the objects, so it keeps no pointers to destroyed views.
    views.clear();
}

void InventoryMgr::UpdateInventory() {
    DestroyViews(InventoryList);
    GameObject* content = Content();
    // By now the old stack views are gone; without a content object the occupied count, the empty
    // trays and the purchase tray stay as they were.
    if (!content) {
        return;
    }
    int slot = FIRST_TRAY_SLOT;
    const auto& sorted = TaskMgr::Instance().SortedTasks;
    for (int p = 0; p < static_cast<int>(sorted.size()); ++p) {
        // Positions are looked up one by one from 0, which gives the display order; a position
        // with no task is skipped.
        auto at = sorted.find(p);
        if (at == sorted.end()) {
            continue;
        }
        const Task& station = *at->second;
        for (int quality = UNCOMMON; quality <= LEGENDARY; ++quality) {
            // Each quality of a recipe is a stack of its own and takes one slot, however many
            // units it holds.
            if (GetCount(station.taskData->Name, quality) > 0) {
                GameObject& entry = scene().Instantiate(InventoryItem, content);
                InventoryList.push_back(&entry);
                PopulateItem(entry, station, quality, slot);
                slot += 1;
            }
        }
    }
    // The view is the truth about which stacks hold units, so it puts a drifted count right.
    numOccupiedBakingTrays = slot - FIRST_TRAY_SLOT;
    SaveOccupied();
    PlaceEmptyTrays(slot, *content);
    // This must follow PlaceEmptyTrays, which settles the size of EmptyTrays. With 6 trays and 4
    // stacks, slot is 7: empty trays take slots 7 and 8, and the purchase tray goes to 9.
    AddPurchaseTray(slot + static_cast<int>(EmptyTrays.size()));
}

// The empty trays' views stay from one rebuild to the next: only the difference in their number
// is made or removed, and a view is moved only when its slot changed.
void InventoryMgr::PlaceEmptyTrays(int firstSlot, GameObject& content) {
    // More stacks than trays would give a negative number, so it is raised to 0 before the cast to
    // an unsigned type.
    const auto wanted = static_cast<std::size_t>(std::max(numBakingTrays - (firstSlot - FIRST_TRAY_SLOT), 0));
    while (EmptyTrays.size() > wanted) {
        scene().Destroy(*EmptyTrays.back());
        EmptyTrays.pop_back();
    }
    // Surviving views are placed again because firstSlot shifts as stacks come and go, and the
    // cases above may have changed height.
    for (std::size_t i = 0; i < EmptyTrays.size(); ++i) {
        EmptyTrays[i]->SetLocalPosition(SlotPosition(firstSlot + static_cast<int>(i)));
    }
    while (EmptyTrays.size() < wanted) {
        AddEmptyTray(firstSlot + static_cast<int>(EmptyTrays.size()), content);
    }
}

// Three trays make a row, so slot 7 is column 1, row 2, and y falls with each row. The height of
// the cases counts the purchased ones plus the next on offer, at most three: with one purchased
// and one minimized, it is one full height, one minimized height and Y_ITEM_OFFSET.
Vec3 InventoryMgr::SlotPosition(int slot) const {
    const int column = slot % 3;
    const int row = slot / 3;
    const int shown = std::min(numDisplaysPurchased + 1, 3);
    const int folded = GetTraysMinimized();
    const int casesHeight = (shown - folded) * Y_DISPLAY_HEIGHT + folded * Y_DISPLAY_HEIGHT_MINIMIZED + Y_ITEM_OFFSET;
    const float x = static_cast<float>(column * X_ITEM_SPACING + X_ITEM_STARTING);
    const float y = InitialLocalY - static_cast<float>(casesHeight) - static_cast<float>(row * X_ITEM_SPACING);
    return {x, y, 0};
}

void InventoryMgr::PopulateItemStats(GameObject& Item, const Task& currTask, int qltyID) {
    ::InventoryItem* entry = Item.GetBehaviour<::InventoryItem>();
    assert(entry && "PopulateItemStats: the entry view must carry an InventoryItem");
    entry->SetAmount(GetCount(currTask.taskData->Name, qltyID));
    entry->ShowDessert(currTask, qltyID);
}

void InventoryMgr::PopulateItem(GameObject& Item, const Task& currTask, int qltyID, int offset) {
    PopulateItemStats(Item, currTask, qltyID);
    Item.SetLocalPosition(SlotPosition(offset));
}

void InventoryMgr::AddEmptyTray(int offset, GameObject& content) {
    GameObject& tray = scene().Instantiate(EmptyTray, &content);
    tray.SetLocalPosition(SlotPosition(offset));
    EmptyTrays.push_back(&tray);
}

void InventoryMgr::AddPurchaseTray(int offset) {
    if (LockedTray) {
        LockedTray->SetLocalPosition(SlotPosition(offset));
    }
}

int InventoryMgr::GetTraysMinimized() const {
    return static_cast<int>(std::count_if(Displays.begin(), Displays.end(),
                                          [](const ::Display* shown) { return shown && shown->minimized; }));
}

void InventoryMgr::SetMultiplier(int amount) {
    const std::pair<int, Image*> buttons[] = {
        {1, buttonOne}, {5, buttonTwentyFive}, {25, buttonFive}, {100, buttonOneHundred}};
    // Buttons are matched by the amount paired with them here. An amount other than 1, 5, 25 or
    // 100 leaves all the wired buttons idle but is still stored.
    for (const auto& [selects, button] : buttons) {
        if (button) {
            button->SetColor(selects == amount ? SelectedColor : IdleColor);
        }
    }
    sellMultiplier = amount;
}

// ---- tray purchase ----

std::int64_t InventoryMgr::TrayPrice() const {
    // The price grows with the fourth power of the trays owned: with 3 trays it is 81 * 25 = 2025.
    const float fourth = std::pow(static_cast<float>(numBakingTrays), 4.0f);
    // 64 bits: from 97 trays on the price no longer fits 32.
    return static_cast<std::int64_t>(fourth) * 25;
}

void InventoryMgr::SetTrayPrices() {
    if (TrayCoinPrice) {
        TrayCoinPrice->SetText(FinanceMgr::GetCurrencyString(static_cast<float>(TrayPrice())));
    }
    if (TrayGemPrice) {
        TrayGemPrice->SetText("25");
    }
}

void InventoryMgr::ShowPurchaseBakingSheet() { SetShown(BakingSheetPopup, true); }

void InventoryMgr::ClosePurchaseBakingSheet() { SetShown(BakingSheetPopup, false); }

void InventoryMgr::PurchaseBakingSheet() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    // The price is read before the count goes up, since TrayPrice depends on numBakingTrays.
    const auto price = static_cast<float>(TrayPrice());
    if (wallet.GetCoins() < price || !wallet.SubtractCoins(price, false)) {
        return;
    }
    // The new count comes first because the price texts, the rebuilt grid and the saved value all
    // use it.
    numBakingTrays += 1;
    SetTrayPrices();
    ClosePurchaseBakingSheet();
    UpdateInventory();
    services().store.SetInt("numBakingTrays", numBakingTrays);
    StatsManager::Instance().IncreaseTraysPurchased();
}
