#pragma once
// The rules of a station that more than one place applies: online, while away, in the panels.
// Each is written in the order its float arithmetic must run, since that order fixes rounding.

#include "progress/StatsManager.h"
#include "recipes/Quality.h"

#include <algorithm>

namespace task_rules {

// The time bar's fill per fixed step (percent) at a speed.
inline float TimeBarRate(float speed) { return speed / 10000.0f; }

// The items a level takes: the level bar fills by one item of each sale.
inline float LevelNeed(int level, int batch) {
    return std::max(2.0f, static_cast<float>(level) * 0.5f) * static_cast<float>(batch);
}
inline float LevelBarRate(int level, int batch) { return 1.0f / LevelNeed(level, batch); }

// The seconds one item takes at a speed, as the upgrade panel shows them and time away counts them.
inline float SecondsPerItem(float speed) { return 100.0f / (TimeBarRate(speed) * 0.5f) / 60.0f / 60.0f * 0.37f; }

// Counts a special (UNCOMMON to LEGENDARY) of a regular recipe.
inline void CountSpecial(int id, int quality) {
    switch (quality) {
    case UNCOMMON:
        StatsManager::Instance().IncreaseNumUncommons(id);
        break;
    case RARE:
        StatsManager::Instance().IncreaseNumRares(id);
        break;
    case EPIC:
        StatsManager::Instance().IncreaseNumEpics(id);
        break;
    default:
        StatsManager::Instance().IncreaseNumLegendaries(id);
        break;
    }
}

// Counts a roll of a regular recipe made while away: a burnt one, a common one or a special.
// (Online a bake counts as baked whatever its roll, and a burnt one as burnt besides.)
inline void CountAwayRoll(int id, int quality) {
    if (quality == BAD) {
        StatsManager::Instance().IncreaseItemsBurned(id);
    } else if (quality == COMMON) {
        StatsManager::Instance().IncreaseItemsBaked(id);
    } else {
        CountSpecial(id, quality);
    }
}

} // namespace task_rules
