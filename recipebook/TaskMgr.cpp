/*
 * Brings the recipe book to life and answers for its stations. Start turns the authored
 * definitions into stations kind by kind, files each under its index within the kind, restores
 * saved state and then writes the texts. The maps must fill in the order regular, gift, event,
 * because a later kind's indices are worked out from the sizes of the earlier maps. From then on a
 * refresh counter advances with each fixed update and sets the slots the stations follow, while
 * look-ups and counts walk the same three maps.
 */
#include "recipebook/TaskMgr.h"

#include "frame/view/DisplayLayer.h"
#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/Log.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "gifts/EventMgr.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipebook/StationStepper.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "shell/SaveMgr.h"
#include "wallet/FinanceMgr.h"

#include <cassert>

void TaskMgr::Start() {
    FinanceMgr::Instance().Load();
    if (!TasksContent) {
        TasksContent = scene().Find("TasksContent");
    }
    StationStepper& stepper = gameObject().AddBehaviour<StationStepper>();
    stepper.book = this;
    BuildStations("Tasks", Tasks, 0, stepper);
    // Needs Tasks complete: gift indices subtract RegularCount(), and the event build below
    // subtracts GiftCount() as well. Built in another order, stations would land under wrong map
    // indices and wrong save keys.
    BuildStations("GiftTasks", GiftTasks, RegularCount(), stepper);
    BuildStations("EventTasks", EventTasks, RegularCount() + GiftCount(), stepper);
    StatsManager& stats = StatsManager::Instance();
    stats.InitDictionaries();
    stats.Load();
    LoadAllTasks();
    InventoryMgr::Instance().Load();
    if (SpecialGO) {
        SpecialGO->SetEnabled(false);
    }
    UpdateTexts();
    if (TasksContent) {
        // DisplaySortedTasks(true) puts the content back at this position to return the list to
        // its top.
        TaskTopPos = TasksContent->localPosition();
    }
}

void TaskMgr::BuildStations(const std::string& folder, std::map<int, Task*>& map, int firstRow,
                            StationStepper& stepper) {
    // The saved keys of a kind: task3cost, GiftTasks0cost, EventTasks1cost.
    const std::string prefix = folder == "Tasks" ? "task" : folder;
    assert(TaskGO && "TaskMgr: the station template TaskGO was never wired");
    const auto& definitions = scene().LoadAll<TaskSO>(folder);
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const TaskSO& definition = definitions[i];
        GameObject& object = scene().Instantiate(TaskGO, TasksContent);
        object.SetName("Item" + definition.Name);
        object.SetTag("Item");
        // A starting place only; DisplaySortedTasks moves the stations it shows or parks. With
        // firstRow 40 and i 2, y is -150 x 42 - 100 = -6400.
        object.SetLocalPosition({130, -150.0f * static_cast<float>(firstRow + static_cast<int>(i)) - 100, 0});
        Task* station = object.GetBehaviour<Task>();
        assert(station && "TaskMgr: the station template must carry a Task");
        // The station keeps a pointer into the loaded definitions, not a copy, so they must
        // outlive it.
        station->taskData = &definition;
        station->book = this;
        // Taken from the id, not from the loop position. Map entry and save slot share it, so ids
        // must be unique within a kind.
        const int index = GroupIndexOf(definition);
        station->SetSaveSlot(prefix, index);
        map[index] = station;
        stepper.Add(*station);
    }
}

void TaskMgr::FixedUpdate() {
    // With three stations RefreshTop() is 60, so the counter runs 0 to 60 and a full round takes
    // 61 steps.
    const int counter = VisualCheckUpdater + 1;
    SetRefreshCounter(counter > RefreshTop() ? 0 : counter);
}

// Both FixedUpdate and SkipSteps move the counter through here, so the slots can't fall out of
// step with it.
void TaskMgr::SetRefreshCounter(int counter) {
    VisualCheckUpdater = counter;
    stepSlots_ = StepSlots::At(counter, SlowCycle());
}

void TaskMgr::SkipSteps(int steps) {
    SetRefreshCounter(Clock().In(steps));
}

// Reads the saved flags, not the stations' Purchased fields, so a purchase counts only once its
// station has saved.
int TaskMgr::CountPurchased(const std::map<int, Task*>& map) const {
    int purchased = 0;
    for (const auto& [index, station] : map) {
        purchased += services().store.GetFlag(station->KeyOf("purchased")) ? 1 : 0;
    }
    return purchased;
}

void TaskMgr::WriteCountTexts(int ownedRegular) {
    if (DessertsText) {
        DessertsText->SetText(std::to_string(ownedRegular) + "/" +
                              std::to_string(GetNumberUnlockables(GameMgr::Instance().MaxLevel)));
    }
    WriteGiftsText();
}

void TaskMgr::WriteGiftsText() {
    lastActiveGifts = CountPurchased(GiftTasks);
    if (GiftsText) {
        GiftsText->SetText(std::to_string(lastActiveGifts) + "/" + std::to_string(GiftCount()));
    }
}

void TaskMgr::UpdateTexts() {
    // The first recipe is owned from the start, but its flag may not be saved yet; the floor of 1
    // keeps the text from showing 0.
    WriteCountTexts(std::max(CountPurchased(Tasks), 1));
    EventMgr::Instance().UpdateTexts();
}

void TaskMgr::ForceUpdateTasks() {
    for (auto* map : {&Tasks, &GiftTasks, &EventTasks}) {
        for (auto& [index, station] : *map) {
            if (station->TaskCanvas->enabled()) {
                station->ForceUpdate();
            }
        }
    }
}

Task* TaskMgr::GetTaskByName(const std::string& name) {
    for (auto* map : {&Tasks, &GiftTasks, &EventTasks}) {
        for (auto& [index, station] : *map) {
            // Compares the text on display, and the first match wins: regular, then gift, then
            // event. Callers must be ready for null.
            if (station->NameTxt->text() == name) {
                return station;
            }
        }
    }
    services().log.Error("Couldn't find an item with the name: " + name);
    return nullptr;
}

Task* TaskMgr::GetDependencyTaskById(int id) const {
    auto it = Tasks.find(id);
    return it == Tasks.end() ? nullptr : it->second;
}

void TaskMgr::CheckDependencyUnlocksforID(int tskid) {
    const Task* parent = GetDependencyTaskById(tskid);
    if (!parent) {
        return;
    }
    for (auto& [index, station] : Tasks) {
        // Picks dependents whose needed level the parent has just reached or has yet to reach.
        // With the parent at 5, those needing 5 or 7 refresh and one needing 3 is passed over.
        if (station->taskData->DependencyTaskID == tskid &&
            station->taskData->DependencyLvl >= parent->currentLevel) {
            station->ForceUpdate();
        }
    }
}

Task* TaskMgr::StationOf(const TaskSO& taskData) const {
    const std::map<int, Task*>& map =
        !taskData.isGiftOrEvent() ? Tasks : taskData.group == TaskGroup::GIFT ? GiftTasks : EventTasks;
    auto it = map.find(GroupIndexOf(taskData));
    return it == map.end() ? nullptr : it->second;
}

int TaskMgr::GroupIndexOf(const TaskSO& data) const {
    if (!data.isGiftOrEvent()) {
        return data.id;
    }
    // With 40 regular and 10 gift recipes, gift id 43 becomes index 3 and event id 52 becomes
    // index 2.
    return data.group == TaskGroup::GIFT ? data.id - RegularCount() : data.id - RegularCount() - GiftCount();
}

int TaskMgr::LevelCap() const { return GameMgr::Instance().MaxLevel; }

int TaskMgr::TimesPrestiged() const { return GameMgr::Instance().TimesPrestiged; }

Tick TaskMgr::Now() const { return SaveMgr::Instance().lastTicks; }

void TaskMgr::RegularLevelUp() { GameMgr::Instance().UpdatePrestige(); }
