#pragma once
// A bakery on the authored scene with the inventory's handles at hand: the trays, the entries of
// the last rebuild, the display cases and the clock the running game reads.

#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "inventory/Display.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryMgr.h"
#include "platform/memory/ManualClock.h"
#include "recipes/Task.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <string>
#include <vector>

// A regular recipe of that name that never burns, with room in its batch.
inline TaskSO Dessert(int id, const std::string& name, float cost = 4) {
    TaskSO recipe = Recipe(id);
    recipe.Name = name;
    recipe.Cost = cost;
    recipe.MaxValues = 10;
    recipe.QualityValue = 0.2f;
    return recipe;
}

class InventoryTest : public BakeryTest {
protected:
    InventoryMgr& inventory() { return InventoryMgr::Instance(); }
    // The store the running game writes to (a relaunch brings a new platform on the same save).
    KeyValueStore& Store() { return game().scene().services().store; }
    Display& Case(int index) { return *inventory().Displays.at(static_cast<std::size_t>(index)); }
    // After a relaunch the game runs on a new platform; this is the clock it reads.
    ManualClock& Clock() { return dynamic_cast<ManualClock&>(game().scene().services().clock); }

    // The entries of the last rebuild, in slot order.
    std::vector<InventoryItem*> Entries() {
        std::vector<InventoryItem*> entries;
        for (GameObject* view : inventory().InventoryList) {
            entries.push_back(view->GetBehaviour<InventoryItem>());
        }
        return entries;
    }
    // The entry of the last rebuild showing that stack, or none.
    InventoryItem* EntryOf(const std::string& name, int quality) {
        for (InventoryItem* entry : Entries()) {
            if (entry->Name == name && entry->quality == quality) {
                return entry;
            }
        }
        return nullptr;
    }
    // Puts `count` units of a stack on the trays and rebuilds the view; returns its entry.
    InventoryItem* Stack(const std::string& name, int quality, int count) {
        inventory().AddItem(name, quality, count);
        inventory().UpdateInventory();
        return EntryOf(name, quality);
    }
    // Unlocks the first `count` cases as buying them would.
    void BuyCases(int count) {
        for (int i = 0; i < count; ++i) {
            wallet().AddCoins(Case(i).coinCost, true);
            inventory().PurchaseDisplay(i);
        }
    }
    bool Shown(const GameObject* object) const { return object && object->activeInHierarchy(); }
    GameObject* Popup(const std::string& name) { return game().scene().Find(name); }
};
