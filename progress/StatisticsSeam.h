#pragma once
// Where the lifetime statistics will be counted.
//
// Not built yet:
// - StatsManager: every count below, saved, and the statistics screen (but the three counts below);
// - awards: their progress, their rewards and the awards screen.
// Every call the game makes to it goes through here under its final name, so that wiring it up is
// one change in one place. Until then nothing is counted but three counts kept under their final
// keys: the hourly gifts claimed (the hourly gift reads it: the first gift is always gems), the
// maxed stores (a sale happens rarely and cannot be counted again afterwards) and the opened chat
// link (it marks an award once and for good).

#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"

#include <algorithm>
#include <cassert>
#include <limits>

class StatisticsSeam {
public:
    static void IncreaseTotalCoins(float) {}
    static void IncreaseTotalGems(int) {}
    static void IncreaseItemsBaked(int) {}
    static void IncreaseItemsBurned(int) {}
    static void IncreaseNumUncommons(int) {}
    static void IncreaseNumRares(int) {}
    static void IncreaseNumEpics(int) {}
    static void IncreaseNumLegendaries(int) {}
    static void IncreaseNumDisplaysSold(int) {}
    static void IncreaseTimesBoosted() {}
    static void IncreaseTasksRespecced() {}
    static void IncreaseBeltsPurchased() {}
    static void IncreaseTraysPurchased() {}
    static void IncreaseDisplayCoinsTotal(float) {}
    static void IncreaseDisplayGemsTotal(int) {}
    static void IncreaseDisplayTimeTotal(int) {}
    static void IncreaseTimePlayedInMinutes(int) {}
    static void IncreaseGiftsUnlocked() {}
    // A store sold with every available recipe at the level cap.
    static void IncreaseStoresMaxxed() {
        KeyValueStore& store = Store();
        store.SetInt("StatsMan_StoresMaxxed", store.GetInt("StatsMan_StoresMaxxed") + 1);
    }
    // The statistics panel of the prestige screen, refreshed when that screen opens.
    static void ClickedStats() {}
    // The player chat link was opened from the settings.
    static void ClickedJoinDiscord() { Store().SetInt("StatsMan_ClickedDiscord", 1); }

    // Hourly gifts claimed so far; a saved count below 0 reads as none.
    static int hourlyVideosWatched() { return std::max(Store().GetInt(HOURLY_KEY), 0); }
    static void IncreaseHourlyVideosWatched() {
        const int watched = hourlyVideosWatched();
        if (watched < std::numeric_limits<int>::max()) {
            Store().SetInt(HOURLY_KEY, watched + 1);
        }
    }

private:
    static constexpr const char* HOURLY_KEY = "StatsMan_hourlyVideosWatched";

    static KeyValueStore& Store() {
        Scene* scene = Scene::Current();
        assert(scene && "StatisticsSeam: count from game code that a Game drives");
        return scene->services().store;
    }
};
