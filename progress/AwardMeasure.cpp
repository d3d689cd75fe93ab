// What each kind of award measures: the statistics, or the live state of recipes, display cases
// and prestige.
#include "progress/Award.h"

#include "inventory/Display.h"
#include "inventory/InventoryMgr.h"
#include "progress/AwardSO.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr std::int32_t MEASURE_MAX = std::numeric_limits<std::int32_t>::max();

// The limit is tested before the cast because converting a double beyond the int32 range is
// undefined. Only the upper end is limited.
std::int32_t Capped(double value) { return value >= MEASURE_MAX ? MEASURE_MAX : static_cast<std::int32_t>(value); }

// Sums a number over the regular recipe stations.
std::int32_t OverRecipes(const std::function<int(const Task&)>& count) {
    // A double holds whole numbers exactly far beyond int32, so the sum can pass the int32 maximum
    // without overflowing and is capped once at the end.
    double total = 0;
    for (const auto& [id, station] : TaskMgr::Instance().Tasks) {
        // Each entry must point to a station; the pointer is followed without a null test.
        total += count(*station);
    }
    return Capped(total);
}

// Slot is an index into WorkerHired: Measure passes 0 for bakers, 1 for cashiers and 2 for
// managers. The result is the number of stations with that slot filled.
std::int32_t Hired(int slot) {
    return OverRecipes([slot](const Task& task) { return task.WorkerHired[static_cast<std::size_t>(slot)] ? 1 : 0; });
}

// An id with no station measures 0. The level is taken whether or not the recipe is purchased,
// unlike in LVL_OVERALL.
std::int32_t LevelOf(int id) {
    const Task* task = TaskMgr::Instance().GetDependencyTaskById(id);
    return task ? task->currentLevel : 0;
}

std::int32_t DisplaysUnlocked() {
    std::int32_t unlocked = 0;
    for (const Display* display : InventoryMgr::Instance().Displays) {
        // The whole `&&` test is the condition of the `?:`, so an empty display position adds 0
        // and is never followed.
        unlocked += display && display->unlocked ? 1 : 0;
    }
    return unlocked;
}

std::int32_t SpecialResults(const StatsManager& stats, int id) {
    // Casting the first term makes the whole sum run in double. Four counters at 2,147,483,647 add
    // up to 8,589,934,588, which would overflow an int32 but is capped here.
    return Capped(static_cast<double>(stats.GetNumUncommons(id)) + stats.GetNumRares(id) + stats.GetNumEpics(id) +
                  stats.GetNumLegendaries(id));
}

} // namespace

// Gives the raw measure without comparing it to MaxValues. ItemId is passed on as it stands, so -1
// makes the per-recipe getters return their sum over all recipes. The switch has no default, which
// lets a compiler that checks enum switches point out a new kind without a case.
std::int32_t Award::Measure() const {
    const StatsManager& stats = StatsManager::Instance();
    const int item = awardData->ItemId;
    switch (awardData->type) {
    case COIN_COLLECT:
        // The coin total carries fractions; 12.9 coins measure 12.
        return Capped(std::trunc(stats.GetTotalCoins()));
    case BAKED_ITEMS_CREATED:
        return stats.GetItemsBaked(item);
    case BAKED_ITEMS_BURNED:
        return stats.GetItemsBurned(item);
    case BAKED_ITEMS_LVL:
        return LevelOf(item);
    case BAKED_ITEMS_UNCOMMON:
        return stats.GetNumUncommons(item);
    case BAKED_ITEMS_RARE:
        return stats.GetNumRares(item);
    case BAKED_ITEMS_EPIC:
        return stats.GetNumEpics(item);
    case BAKED_ITEMS_LEGENDARY:
        return stats.GetNumLegendaries(item);
    case RARITY_COLLECT_OVERALL:
        return SpecialResults(stats, item);
    case LVL_OVERALL:
        // A station that is not purchased adds 0 whatever level it holds.
        return OverRecipes([](const Task& task) { return task.Purchased ? task.currentLevel : 0; });
    case UNLOCK_TASKS:
        return OverRecipes([](const Task& task) { return task.Purchased ? 1 : 0; });
    case TIME_SPENT:
        return stats.GetTimePlayedInMinutes();
    case BOOST1:
        return stats.GetBoostsUsed(StatsManager::BOOST_COFFEE);
    case BOOST2:
        return stats.GetBoostsUsed(StatsManager::BOOST_ALL);
    case BOOST3:
        return stats.GetBoostsUsed(StatsManager::BOOST_WHEEL);
    case PRESTIGE:
        return GameMgr::Instance().TimesPrestiged;
    case MANAGERS:
        return Hired(2);
    case CASHIERS:
        return Hired(1);
    case BAKERS:
        return Hired(0);
    case FULL_TEAMS:
        // A station counts only with all three slots filled; two of three add 0.
        return OverRecipes([](const Task& task) {
            return task.WorkerHired[0] && task.WorkerHired[1] && task.WorkerHired[2] ? 1 : 0;
        });
    case DISPLAYS_UNLOCKED:
        return DisplaysUnlocked();
    case DISPLAYS_SOLD:
        return stats.GetNumDisplaysSold(item);
    case AWARDS_COLLECTED:
        // Claiming an award raises this count, so one claim can move the progress of another
        // award.
        return stats.GetAwardsClaimed();
    case HOURLYS_WATCHED:
        return stats.GetHourlyVideosWatched();
    case GIFTS_UNLOCKED:
        return stats.GetTotalGiftsUnlocked();
    case BOOSTS_CONSUMED:
        return stats.GetTimesBoosted();
    case TASK_RESPECS:
        return stats.GetRespecsPurchased();
    case STORES_MAXXED:
        return stats.GetStoresMaxed();
    case CONVEYOR_BELTS_PURCHASED:
        return stats.GetConveyorsPurchased();
    case DISPLAY_COINS:
        return stats.GetDisplayCoins();
    case DISPLAY_GEMS:
        return stats.GetDisplayGems();
    case DISPLAY_TIME:
        return stats.GetDisplayTime();
    case TRAYS_PURCHASED:
        return stats.GetTraysPurchased();
    case CLICK_JOIN_DISCORD:
        return stats.GetDiscordClicked();
    case NUM_AWARD_TYPES:
        break;
    }
    // Reached through the break above and by a type value that matches no case.
    return 0;
}
