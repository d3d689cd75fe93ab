#include "recipebook/TaskMgr.h"

#include "frame/view/DisplayLayer.h"
#include "frame/core/GameObject.h"
#include "frame/view/Text.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryMgr.h"
#include "inventory/SpecialQualities.h"
#include "recipes/Task.h"
#include "frame/audio/AudioSource.h"
#include "frame/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <climits>

bool TaskMgr::SpecialPopupOpen() const { return SpecialGO && SpecialGO->enabled(); }

void TaskMgr::AddRare(const TaskSO& taskData, int rarity) {
    assert(rarity >= UNCOMMON && rarity <= LEGENDARY && "AddRare: only special qualities are dispatched");
    Task* station = StationOf(taskData);
    if (!station) {
        return;
    }
    const TASK_SETTINGS setting = station->taskSettings[static_cast<std::size_t>(rarity - UNCOMMON)];
    InventoryMgr& inventory = InventoryMgr::Instance();
    // A stack already on a tray takes the unit, even when the option is to ask.
    if (setting != BATCH && inventory.HasItem(taskData.Name, rarity)) {
        inventory.AddItem(taskData.Name, rarity, 1);
        return;
    }
    // While the popup is open the pending special stays the only one.
    const bool freeTray = inventory.numOccupiedBakingTrays < inventory.numBakingTrays;
    if (setting != BATCH && freeTray && !SpecialPopupOpen()) {
        SpecialsLimbod.push_back({&taskData, rarity});
        if (setting == TRAY) {
            SendToTray();
            return;
        }
        if (setting == ASK) {
            ShowSpecialPopup(*station, rarity);
            return;
        }
    }
    station->IncreaseProgress();
}

void TaskMgr::AddRares(const TaskSO& taskData, int rarity, std::int64_t count) {
    if (count <= 0) {
        return;
    }
    AddRare(taskData, rarity);
    Task* station = StationOf(taskData);
    if (!station || count == 1) {
        return;
    }
    // The first one settled it: a stack it joined or began takes the rest; otherwise no tray can
    // (no free one, or the popup is open) and each goes to the batch, as it would one by one.
    const TASK_SETTINGS setting = station->taskSettings[static_cast<std::size_t>(rarity - UNCOMMON)];
    InventoryMgr& inventory = InventoryMgr::Instance();
    if (setting != BATCH && inventory.HasItem(taskData.Name, rarity)) {
        inventory.AddItem(taskData.Name, rarity, static_cast<int>(std::min<std::int64_t>(count - 1, INT_MAX)));
        return;
    }
    for (std::int64_t unit = 1; unit < count; ++unit) {
        station->IncreaseProgress();
    }
}

void TaskMgr::ShowSpecialPopup(Task& currTask, int qual) {
    if (SpecialGO) {
        SpecialGO->SetEnabled(true);
    }
    scene().effects().PlayWhenFree(Rare);
    if (InventoryItem* item = SpecialItem ? SpecialItem->GetBehaviour<InventoryItem>() : nullptr) {
        item->SetAmount(1);
        item->ShowDessert(currTask, qual);
    }
    if (SpecialPopupTitle) {
        SpecialPopupTitle->SetText(std::string(SpecialQualityOf(qual)->titleWord) + " " + currTask.taskData->Name +
                                   " Baked!");
    }
}

void TaskMgr::SendToTray() {
    if (!SpecialsLimbod.empty()) {
        const RareData& pending = SpecialsLimbod.front();
        InventoryMgr::Instance().AddItem(pending.task->Name, pending.rarity, 1);
    }
    SpecialsLimbod.clear();
    if (SpecialGO) {
        SpecialGO->SetEnabled(false);
    }
}

void TaskMgr::AddToBatch() {
    if (!SpecialsLimbod.empty()) {
        if (Task* station = StationOf(*SpecialsLimbod.front().task)) {
            station->IncreaseProgress();
            // Counted as a baked item is: saved at once, so a closed tab does not take it back.
            station->Save();
        }
        SpecialsLimbod.erase(SpecialsLimbod.begin());
    }
    if (SpecialsLimbod.empty() && SpecialGO) {
        SpecialGO->SetEnabled(false);
    }
}
