/*
 * Lays out the recipe list and applies its filters. SortByOrderId indexes the stations of all
 * three maps by SortID, and DisplaySortedTasks walks that index, parking what the filter excludes
 * and stacking the rest. The regular, gift and event filters only change the state and lay out
 * again, so the index must already be filled; SortByAll rebuilds it. The counts at the end read
 * the regular stations alone.
 */
#include "recipebook/TaskMgr.h"

#include "frame/view/DisplayLayer.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/core/Log.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "gifts/EventMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"

namespace {

constexpr float LIST_X = 130;
constexpr float FIRST_ROW_Y = -120;
constexpr float FULL_ROW = 150;
constexpr float MINIMIZED_ROW = 30;
constexpr Vec3 PARKED{LIST_X, 200000, 0};

} // namespace

void TaskMgr::SortByOrderId(bool unlockCheck) {
    SortedTasks.clear();
    for (auto& [id, station] : Tasks) {
        // SortIDs are shared by all three kinds and must be unique across them, as a later station
        // replaces an earlier one with the same number.
        SortedTasks[station->taskData->SortID] = station;
        if (unlockCheck) {
            // Regular stations alone get their visibility from dependencies; gift and event
            // stations keep the canvas state they have.
            station->TaskCanvas->SetEnabled(station->DependencyCheck());
        }
    }
    for (auto* map : {&GiftTasks, &EventTasks}) {
        for (auto& [id, station] : *map) {
            SortedTasks[station->taskData->SortID] = station;
        }
    }
    DisplaySortedTasks(false);
}

bool TaskMgr::Parked(const Task& task) const {
    const TaskGroup group = task.taskData->group;
    switch (SortState) {
    case EVENTS: {
        // Without a running event no recipe belongs to it.
        const EventSO* event = EventMgr::Instance().currEvent;
        return !event || static_cast<int>(group) != event->GroupType;
    }
    case REGULAR:
        return group != TaskGroup::BASIC;
    case GIFTS:
        return group != TaskGroup::GIFT;
    default:
        return false;
    }
}

void TaskMgr::DisplaySortedTasks(bool NewPage) {
    SetFilterButtonColours();
    // a counts full rows and b minimized ones. Below two full rows and one minimized row, y is
    // -300 - 120 - 30 = -450.
    int a = 0;
    int b = 0;
    const int count = static_cast<int>(SortedTasks.size());
    for (int p = 0; p < count; ++p) {
        auto it = SortedTasks.find(p);
        // SortIDs must run from 0 without gaps. With 0, 1 and 3 the count is 3, the walk stops at
        // 2, and station 3 keeps its old position.
        if (it == SortedTasks.end()) {
            services().log.Error("Missing SortID: " + std::to_string(p) +
                                 " Double check your new restructuring of tasks...");
            break;
        }
        Task& station = *it->second;
        if (Parked(station)) {
            // Moved far away instead of disabled, because the canvas state is what the unlocked
            // lists and ForceUpdateTasks read as shown.
            station.gameObject().SetLocalPosition(PARKED);
            continue;
        }
        if (station.TaskCanvas->enabled() && (station.Purchased || station.UnlockShown)) {
            const float y =
                -FULL_ROW * static_cast<float>(a) + FIRST_ROW_Y - MINIMIZED_ROW * static_cast<float>(b);
            station.gameObject().SetLocalPosition({LIST_X, y, 0});
            (station.minimized ? b : a) += 1;
        }
    }
    shownRows_ = a + b;
    // Start records TaskTopPos near its end, so a call with NewPage belongs after that.
    if (NewPage && TasksContent) {
        TasksContent->SetLocalPosition(TaskTopPos);
    }
}

void TaskMgr::SortByAll() {
    SortState = ALL;
    SortByOrderId(true);
    // SortByOrderId has already laid the list out but kept the scroll position; this second pass
    // returns it to the top.
    DisplaySortedTasks(true);
}

void TaskMgr::SortByRegular() {
    SortState = REGULAR;
    DisplaySortedTasks(true);
}

void TaskMgr::SortByGifts() {
    SortState = GIFTS;
    DisplaySortedTasks(true);
}

void TaskMgr::SortByEvent() {
    SortState = EVENTS;
    DisplaySortedTasks(true);
}

void TaskMgr::SetFilterButtonColours() {
    for (int i = 0; i < NUM_SORTING_STATES; ++i) {
        if (Image* button = FilterButtons[static_cast<std::size_t>(i)]) {
            button->SetColor(i == SortState ? FilterActiveColor : FilterInactiveColor);
        }
    }
}

int TaskMgr::GetNumberUnlockables(int level) const {
    const int timesPrestiged = GameMgr::Instance().TimesPrestiged;
    int count = 0;
    for (const auto& [id, station] : Tasks) {
        const TaskSO& data = *station->taskData;
        // Counts what could be unlocked, owned or not. At level 10 after one prestige, a recipe
        // needing level 10 and one prestige counts; one needing two prestiges does not.
        if (data.DependencyLvl <= level && data.DependencyPrestige <= timesPrestiged) {
            ++count;
        }
    }
    return count;
}

int TaskMgr::GetTotalLevels() const {
    int total = 0;
    for (Task* station : GetListOfTasksUnlocked()) {
        total += station->currentLevel;
    }
    return total;
}

std::vector<Task*> TaskMgr::GetListOfTasksUnlocked() const {
    std::vector<Task*> unlocked;
    for (const auto& [id, station] : Tasks) {
        // Both are required: a regular station can be shown before it is bought, and such a one
        // adds nothing to GetTotalLevels.
        if (station->TaskCanvas->enabled() && station->Purchased) {
            unlocked.push_back(station);
        }
    }
    return unlocked;
}
