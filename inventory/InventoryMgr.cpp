/*
 * Keeps the count of units per stack and the number of trays in use, and writes both to the store
 * as they change. AddItem takes up a tray when a stack goes from empty to holding units, and
 * TakeFromStack gives it back when the stack runs out; selling and clearing both go through the
 * latter. Load restores the trays and stacks before it lays out the screen, and Prestige takes
 * everything back to one empty tray.
 */
#include "inventory/InventoryMgr.h"

#include "frame/store/SavedRangeCheck.h"
#include "frame/core/GameObject.h"
#include "frame/core/Log.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SavedReader.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/store/StoreKey.h"
#include "inventory/Display.h"
#include "inventory/InventoryItem.h"
#include "recipes/Quality.h"
#include "recipes/Task.h"

#include <algorithm>
#include <array>

namespace {

// The inventory's saved keys and the ranges they are read in ("Inventory_" + stack key for the
// stacks). The occupied count is worked out again from the stacks whenever the tray view is built.
constexpr std::array<SavedRange, 3> INVENTORY_RANGES{{
    {"numBakingTrays", 1, InventoryMgr::MAX_BAKING_TRAYS},
    {"Inventory_OccupiedTrays", 0, InventoryMgr::MAX_BAKING_TRAYS},
    {"Inventory_", 0, InventoryMgr::MAX_STACK_UNITS},
}};

// Being consteval, the lookup is done while compiling and costs nothing at run time.
template <std::size_t N> consteval const SavedRange& R(const char (&field)[N]) {
    return RangeOf(INVENTORY_RANGES, field);
}

} // namespace

const SavedRange* InventoryMgr::SavedRangeOf(std::string_view key) {
    // The listed keys are tried before the prefix, because "Inventory_OccupiedTrays" also begins
    // with "Inventory_" and would otherwise get the much wider range of a stack. A key such as
    // "Inventory_Tart_3" falls through to the prefix.
    if (const SavedRange* fixed = KeyRange(INVENTORY_RANGES, key)) {
        return fixed;
    }
    return key.starts_with("Inventory_") ? &R("Inventory_") : nullptr;
}

void InventoryMgr::Start() {
    SetTrayPrices();
    LoadHourly();
}

// ---- the stacks ----

std::string InventoryMgr::StackKey(const std::string& ItemId, int rarity) { return StoreKey(ItemId, "_", rarity); }

void InventoryMgr::SaveStack(const std::string& key) {
    services().store.SetInt(StoreKey("Inventory_", key), InventoryCounts[key]);
}

void InventoryMgr::SaveOccupied() { services().store.SetInt("Inventory_OccupiedTrays", numOccupiedBakingTrays); }

void InventoryMgr::AddItem(const std::string& ItemId, int rarity, int amount) {
    const std::string key = StackKey(ItemId, rarity);
    auto known = InventoryCounts.find(key);
    if (known != InventoryCounts.end() && known->second > 0) {
        // Compares the amount with the room left instead of testing the sum, which could overflow
        // an int. With 999,999,990 units held, adding 20 exceeds the room of 10 and the stack
        // stops at the maximum.
        known->second = amount > MAX_STACK_UNITS - known->second ? MAX_STACK_UNITS : known->second + amount;
    } else if (numOccupiedBakingTrays >= numBakingTrays) {
        return;
    } else {
        // Reached by a new key and by a known stack at zero alike; the subscript creates a missing
        // entry at 0 before adding.
        InventoryCounts[key] += amount;
        numOccupiedBakingTrays += 1;
        SaveOccupied();
    }
    SaveStack(key);
}

void InventoryMgr::AddItem(const ::InventoryItem& newItem) { AddItem(newItem.Name, newItem.quality, 1); }

void InventoryMgr::TakeFromStack(const std::string& key, int units) {
    auto known = InventoryCounts.find(key);
    if (known == InventoryCounts.end()) {
        return;
    }
    const bool held = known->second > 0;
    // Takes no more than the stack holds and ignores a negative request: asking for 25 of 3 units
    // removes 3. The inner max keeps the bounds in order even for a negative count.
    known->second -= std::clamp(units, 0, std::max(known->second, 0));
    SaveStack(key);
    // Only a stack that held units gave up a tray: emptying an empty one again must not free a
    // tray that another stack still uses.
    if (held && known->second <= 0) {
        numOccupiedBakingTrays -= 1;
        SaveOccupied();
    }
}

void InventoryMgr::RemoveItem(const std::string& ItemId, int rarity) {
    TakeFromStack(StackKey(ItemId, rarity), sellMultiplier);
    UpdateInventory();
}

void InventoryMgr::ClearItems(const std::string& ItemId, int rarity) {
    // Passing the whole count leaves the sell multiplier out of it.
    TakeFromStack(StackKey(ItemId, rarity), GetCount(ItemId, rarity));
}

int InventoryMgr::GetCount(const std::string& ItemId, int rarity) const {
    auto known = InventoryCounts.find(StackKey(ItemId, rarity));
    return known == InventoryCounts.end() ? 0 : known->second;
}

bool InventoryMgr::HasItem(const std::string& ItemId, int rarity) const { return GetCount(ItemId, rarity) > 0; }

void InventoryMgr::LoadItem(const std::string& ItemId, int rarity) {
    const std::string key = StackKey(ItemId, rarity);
    // The key enters the map whatever its count, so after loading the empty stacks are known as
    // well. TakeFromStack relies on this, since it ignores unknown keys.
    InventoryCounts[key] = SavedReader(services().store, services().log).Int(StoreKey("Inventory_", key), R("Inventory_"));
}

// ---- load ----

void InventoryMgr::Load() {
    const KeyValueStore& store = services().store;
    if (Displays[0]) {
        // Noted before the cases are loaded and laid out below, so it holds the first case's
        // starting height.
        InitialLocalY = Displays[0]->gameObject().localPosition().y;
    }
    const SavedReader saved(store, services().log);
    numBakingTrays = store.HasKey("numBakingTrays") ? saved.Int("numBakingTrays", R("numBakingTrays")) : 1;
    for (GameObject* object : scene().FindObjectsWithTag("Item")) {
        if (const Task* station = object->GetBehaviour<Task>()) {
            for (int quality = UNCOMMON; quality <= LEGENDARY; ++quality) {
                LoadItem(station->taskData->Name, quality);
            }
        }
    }
    numOccupiedBakingTrays = saved.Int("Inventory_OccupiedTrays", R("Inventory_OccupiedTrays"));
    // Must follow the reading of numBakingTrays, since the price depends on the trays owned.
    SetTrayPrices();
    LoadDisplays();
    PositionDisplaysAndTrays();
}

// ---- selling the store ----

void InventoryMgr::Prestige(FinishedPrestige FinishedCallBack) {
    // The callback is moved into the routine, which then owns it and does not depend on the
    // caller's copy.
    StartRoutine([this, finished = std::move(FinishedCallBack)]() -> Wait {
        KeyValueStore& store = services().store;
        numBakingTrays = 1;
        for (::Display* shown : Displays) {
            if (shown) {
                shown->Prestige();
            }
        }
        store.SetInt("numBakingTrays", 1);
        for (GameObject* object : scene().FindObjectsWithTag("Item")) {
            if (const Task* station = object->GetBehaviour<Task>()) {
                for (int quality = UNCOMMON; quality <= LEGENDARY; ++quality) {
                    // Writes a zero for each stack the map knows. This has to come before the map
                    // is cleared below, because a key no longer in it would be skipped and its old
                    // count would stay in the store.
                    ClearItems(station->taskData->Name, quality);
                }
            }
        }
        // Set outright, so the result does not depend on how far the clearing above counted it
        // down.
        numOccupiedBakingTrays = 0;
        SaveOccupied();
        InventoryCounts.clear();
        // The entries go with their counts, so that none is left to sell before the rebuild.
        DestroyViews(InventoryList);
        // Called last, when the counts are saved and the entries are gone, so the callback sees
        // the finished reset.
        finished();
        return Wait::Finished();
    });
}
