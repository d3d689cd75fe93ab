#include "recipebook/TaskMgr.h"

#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/services/Services.h"
#include "frame/store/StoreKey.h"
#include "frame/view/Text.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"

#include <algorithm>

namespace {

const char* const SETTING_FLAGS[NUM_TASK_SETTINGS] = {"Ask", "Batch", "Tray"};

std::int32_t Flag(bool value) {
    return value ? 1 : 0;
}

} // namespace

void TaskMgr::LoadAllTasks() {
    InitialLoadDone = false;
    const KeyValueStore& store = services().store;
    int active = 0;
    for (int i = 0; i < RegularCount(); ++i) {
        active += store.GetFlag(StoreKey("task", i, "active")) ? 1 : 0;
    }
    WriteCountTexts(CountPurchased("task", RegularCount()));
    SetListHeight(active, lastActiveGifts, CountPurchased("EventTasks", EventCount()));
    LoadRegularStations();
    LoadOwnedStations(GiftTasks, "GiftTasks");
    LoadOwnedStations(EventTasks, "EventTasks");
    SortByOrderId(true);
    InitialLoadDone = true;
}

void TaskMgr::SetListHeight(int activeRegular, int ownedGifts, int ownedEvents) {
    const int rows = activeRegular + ownedGifts + ownedEvents;
    if (rows >= 6 && TasksContent) {
        const Vec2 size = TasksContent->size();
        TasksContent->SetSize({size.x, 250.0f * static_cast<float>(rows) - 50.0f});
    }
}

void TaskMgr::ReadSpecialSettings(const std::string& prefix, int id, Task& task) const {
    const KeyValueStore& store = services().store;
    for (int k = 0; k < NUM_SPECIAL_QUALITIES; ++k) {
        // Read in this order, so that of two set flags the later one wins.
        for (int setting = 0; setting < NUM_TASK_SETTINGS; ++setting) {
            if (store.GetFlag(StoreKey(prefix, id, "specialsetting", k, SETTING_FLAGS[setting]))) {
                task.taskSettings[static_cast<std::size_t>(k)] = static_cast<TASK_SETTINGS>(setting);
            }
        }
    }
}

void TaskMgr::LoadRegularStations() {
    const KeyValueStore& store = services().store;
    int counted = 0;
    for (auto& [n, station] : Tasks) {
        ReadSpecialSettings("task", n, *station);
        station->ForceStart();
        if (!store.GetFlag(StoreKey("task", n, "active"))) {
            continue;
        }
        const bool passed = station->DependencyCheck();
        station->TaskCanvas->SetEnabled(true);
        if (store.GetFlag(StoreKey("task", n, "purchased"))) {
            LoadCommonTask(n, *station, "task");
        }
        counted += passed ? 1 : 0;
    }
    lastActiveTasks = counted;
}

void TaskMgr::LoadOwnedStations(std::map<int, Task*>& map, const std::string& prefix) {
    const KeyValueStore& store = services().store;
    for (auto& [n, station] : map) {
        station->ForceStart();
        const bool purchased = store.GetFlag(StoreKey(prefix, n, "purchased"));
        station->TaskCanvas->SetEnabled(purchased);
        if (purchased) {
            ReadSpecialSettings(prefix, n, *station);
            LoadCommonTask(n, *station, prefix);
        }
    }
}

void TaskMgr::LoadCommonTask(int id, Task& task, const std::string& taskType) {
    const KeyValueStore& store = services().store;
    auto key = [&](const char* field) { return StoreKey(taskType, id, field); };
    task.Purchased = true;
    task.Cost = store.GetFloat(key("cost"));
    task.Speed = store.GetFloat(key("speed"));
    task.QualityValue = store.GetFloat(key("quality"));
    task.currentLevel = store.GetInt(key("currentLevel"));
    task.currXP = store.GetInt(key("currXP"));
    task.SpeedProgressPercentage = store.GetFloat(key("speed_percentage"));
    task.CostProgressPercentage = store.GetFloat(key("cost_percentage"));
    task.QualityProgressPercentage = store.GetFloat(key("quality_percentage"));
    task.upgradePoints = store.GetInt(key("upgradePoints"));
    task.TimerFilling = store.GetFlag(key("TimerFilling"));
    task.currProgress = store.GetInt(key("currProgress"));
    // A batch size below 1 cannot come from a save of ours; it would divide by zero below.
    task.MaxValues = std::max(1, store.GetInt(key("MaxValues")));
    if (store.HasKey(key("maxGiftLevel"))) {
        task.maxGiftLevel = store.GetInt(key("maxGiftLevel"));
    }

    const float timebar = store.GetFloat(key("timebar"));
    if (timebar < 100.0f && task.TimerFilling) {
        task.TimeBar->SetPercentage(timebar);
    } else {
        task.TimeBar->Clear();
    }
    task.TimeBar->IncrementFillPercentage = task.Speed / 10000.0f;
    task.BatchBar->SetPercentage(store.GetFloat(key("filler")));
    task.BatchBar->IncrementFillPercentage = 1.0f / static_cast<float>(task.MaxValues);
    task.LVLBar->SetPercentage(store.GetFloat(key("lvlBar")));
    task.LVLBar->IncrementFillPercentage =
        1.0f /
        (std::max(2.0f, static_cast<float>(task.currentLevel) * 0.5f) * static_cast<float>(task.MaxValues));

    if (store.HasKey(key("hasBoost"))) {
        task.hasBoost = store.GetFlag(key("hasBoost"));
    }
    task.BoostEndTime = store.GetTicks(key("BoostEndTime")).value_or(0);
    task.InitFromSave = true;
    for (int slot = 0; slot < 3; ++slot) {
        if (store.GetFlag(StoreKey(taskType, id, "worker", slot, "Unlocked"))) {
            task.WorkerHired[static_cast<std::size_t>(slot)] = true;
        }
    }
    if (store.GetFlag(key("distributorHired"))) {
        task.distributorHired = true;
    }
    if (store.GetFlag(key("AnyMultiplierSet"))) {
        task.AnyMultiplierSet = true;
    }
    if (store.GetFlag(key("Minimized"))) {
        task.Minimize(true);
    }
    task.UpdateFromSave();
}

std::vector<std::pair<std::string, StoreValue>> TaskMgr::SavedFields(int id, const Task& task,
                                                                     const std::string& taskName) const {
    std::vector<std::pair<std::string, StoreValue>> fields;
    auto put = [&](const std::string& field, StoreValue value) {
        fields.emplace_back(StoreKey(taskName, id, field), std::move(value));
    };
    put("active", Flag(task.TaskCanvas->enabled()));
    put("purchased", Flag(task.Purchased));
    if (!task.Purchased) {
        return fields;
    }
    put("cost", task.Cost);
    put("speed", task.Speed);
    put("quality", task.QualityValue);
    put("speed_percentage", task.SpeedProgressPercentage);
    put("cost_percentage", task.CostProgressPercentage);
    put("quality_percentage", task.QualityProgressPercentage);
    put("currentLevel", task.currentLevel);
    put("currXP", task.currXP);
    put("timebar", task.TimeBar->GetPercentage());
    put("filler", task.BatchBar->GetPercentage());
    put("lvlBar", task.LVLBar->GetPercentage());
    put("upgradePoints", task.upgradePoints);
    put("TimerFilling", Flag(task.TimerFilling));
    put("currProgress", task.currProgress);
    put("MaxValues", task.MaxValues);
    put("maxGiftLevel", task.maxGiftLevel);
    put("hasBoost", Flag(task.hasBoost));
    put("BoostEndTime", TicksToText(task.BoostEndTime));
    for (int slot = 0; slot < 3; ++slot) {
        put(StoreKey("worker", slot, "Unlocked"), Flag(task.WorkerHired[static_cast<std::size_t>(slot)]));
    }
    for (int k = 0; k < NUM_SPECIAL_QUALITIES; ++k) {
        for (int setting = 0; setting < NUM_TASK_SETTINGS; ++setting) {
            put(StoreKey("specialsetting", k, SETTING_FLAGS[setting]),
                Flag(task.taskSettings[static_cast<std::size_t>(k)] == setting));
        }
    }
    put("distributorHired", Flag(task.distributorHired));
    put("AnyMultiplierSet", Flag(task.AnyMultiplierSet));
    put("Minimized", Flag(task.minimized));
    return fields;
}

void TaskMgr::CommonTaskSave(int id, Task& task, const std::string& taskName) {
    KeyValueStore& store = services().store;
    for (auto& [key, value] : SavedFields(id, task, taskName)) {
        store.SetValue(key, std::move(value));
    }
}

void TaskMgr::SaveTask(int id) {
    if (!InitialLoadDone) {
        return;
    }
    if (auto it = Tasks.find(id); it != Tasks.end()) {
        CommonTaskSave(id, *it->second, "task");
    }
}

void TaskMgr::SaveGiftTask(int id) {
    if (!InitialLoadDone) {
        return;
    }
    if (auto it = GiftTasks.find(id); it != GiftTasks.end()) {
        CommonTaskSave(id, *it->second, "GiftTasks");
    }
}

void TaskMgr::SaveEventTask(int id) {
    if (!InitialLoadDone) {
        return;
    }
    if (auto it = EventTasks.find(id); it != EventTasks.end()) {
        CommonTaskSave(id, *it->second, "EventTasks");
    }
}

void TaskMgr::SaveAllTasks() {
    const std::pair<std::map<int, Task*>*, const char*> maps[] = {
        {&Tasks, "task"}, {&GiftTasks, "GiftTasks"}, {&EventTasks, "EventTasks"}};
    for (const auto& [map, prefix] : maps) {
        for (auto& [id, station] : *map) {
            if (station->TaskCanvas->enabled()) {
                CommonTaskSave(id, *station, prefix);
            }
        }
    }
}
