// TaskMgr: the saved state of all stations together. Each station owns its keys and fields
// (recipes/TaskSave.cpp); the book decides which stations are restored and in what order.

#include "recipebook/TaskMgr.h"

#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/StoreKey.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Text.h"
#include "recipes/Task.h"

#include <cassert>

void TaskMgr::LoadAllTasks() {
    // Held false through the whole restore, since ForceStart can call Save() on a station whose
    // saved state has not been read yet.
    InitialLoadDone = false;
    int active = 0;
    for (const auto& [n, station] : Tasks) {
        // Counted plainly: the restore below reads the flag through its range.
        active += services().store.GetFlag(station->KeyOf("active")) ? 1 : 0;
    }
    WriteCountTexts(CountPurchased(Tasks));
    SetListHeight(active, lastActiveGifts, CountPurchased(EventTasks));
    LoadRegularStations();
    LoadOwnedStations(GiftTasks);
    LoadOwnedStations(EventTasks);
    SortByOrderId(true);
    InitialLoadDone = true;
}

void TaskMgr::SetListHeight(int activeRegular, int ownedGifts, int ownedEvents) {
    const int rows = activeRegular + ownedGifts + ownedEvents;
    // Below 6 rows the height stays as it is. Each row takes 250 less one closing gap of 50, so 6
    // rows give 1450.
    if (rows >= 6 && TasksContent) {
        const Vec2 size = TasksContent->size();
        TasksContent->SetSize({size.x, 250.0f * static_cast<float>(rows) - 50.0f});
    }
}

void TaskMgr::LoadRegularStations() {
    int counted = 0;
    for (auto& [n, station] : Tasks) {
        station->RestoreSpecialSettings();
        const bool active = station->SavedActive();
        // A purchase counts only together with the active flag, so an inactive station is started
        // as not owned.
        const bool purchased = active && station->SavedPurchased();
        // ForceStart puts the recipe's own Cost, Speed and MaxValues in place, so Restore has to
        // come after it or the restored values would be overwritten.
        station->ForceStart(purchased);
        if (!active) {
            continue;
        }
        const bool passed = station->DependencyCheck();
        station->TaskCanvas->SetEnabled(true);
        if (purchased) {
            station->Restore();
        }
        // Can end below the count that set the list height: with 5 stations saved as active and
        // one failing its dependency, this gives 4.
        counted += passed ? 1 : 0;
    }
    lastActiveTasks = counted;
}

void TaskMgr::LoadOwnedStations(std::map<int, Task*>& map) {
    for (auto& [n, station] : map) {
        const bool purchased = station->SavedPurchased();
        station->ForceStart(purchased);
        // For gifts and events ownership alone decides what is shown; no active flag or dependency
        // is asked.
        station->TaskCanvas->SetEnabled(purchased);
        if (purchased) {
            station->RestoreSpecialSettings();
            station->Restore();
        }
    }
}

std::vector<std::pair<std::string, StoreValue>> TaskMgr::SavedFields([[maybe_unused]] int id, const Task& task,
                                                                     [[maybe_unused]] const std::string& taskName) const {
    // The id and name serve only this check, hence the maybe_unused marks for builds without
    // asserts.
    assert(task.KeyOf("") == StoreKey(taskName, id) && "a station saves under its own keys");
    return task.SavedFields();
}

std::string TaskMgr::KeyOf(const Task& task, const std::string& field) const { return task.KeyOf(field); }

void TaskMgr::SaveTask(int id) {
    // Looks among the regular stations only; an id not found there is ignored.
    if (auto it = Tasks.find(id); it != Tasks.end()) {
        it->second->Save();
    }
}

void TaskMgr::SaveAllTasks() {
    for (const auto* map : {&Tasks, &GiftTasks, &EventTasks}) {
        for (const auto& [id, station] : *map) {
            // A hidden station is not written, so the store keeps what it already holds for it.
            if (station->TaskCanvas->enabled()) {
                station->WriteSave();
            }
        }
    }
}
