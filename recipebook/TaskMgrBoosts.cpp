#include "recipebook/TaskMgr.h"

#include "boosts/BoosterMgr.h"
#include "recipes/Task.h"

float TaskMgr::BoostMultiplier() const { return BoosterMgr::Instance().BoostMultiplier; }

float TaskMgr::BoostLength() const { return BoosterMgr::Instance().BoostLength; }

void TaskMgr::ShowBoostPopup(int sortID, int coincost, const std::string& name) {
    BoosterMgr::Instance().ShowBoostPopup(sortID, coincost, name);
}

std::vector<Task*> TaskMgr::OwnedUnboosted() const {
    std::vector<Task*> stations;
    for (const auto* map : {&Tasks, &GiftTasks, &EventTasks}) {
        for (const auto& [index, station] : *map) {
            // The station's own flag, restored from the saved one: the first recipe is owned from
            // the start but its flag is saved only with its first save, which after a sale of the
            // store may not have come yet.
            if (station->Purchased && !station->hasBoost) {
                stations.push_back(station);
            }
        }
    }
    return stations;
}

int TaskMgr::GetAllCoffeeCosts() const {
    int total = 0;
    for (const Task* station : OwnedUnboosted()) {
        total += station->GetCoffeeCost();
    }
    return total;
}

void TaskMgr::ApplyBoostToAll() {
    for (Task* station : OwnedUnboosted()) {
        station->Boost();
    }
}

void TaskMgr::ApplyBoostBySortID(int BoosterID) {
    for (auto* map : {&Tasks, &GiftTasks, &EventTasks}) {
        for (auto& [index, station] : *map) {
            if (station->taskData->SortID == BoosterID) {
                station->Boost();
            }
        }
    }
}
