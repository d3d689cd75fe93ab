#pragma once
// The rules of a station that more than one place applies: online, while away, in the panels.
// Each is written in the order its float arithmetic must run, since that order fixes rounding.

#include "progress/StatsManager.h"
#include "recipes/Quality.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// Counts `amount` specials (UNCOMMON to LEGENDARY) of one quality of a regular recipe.
inline void CountSpecial(int id, int quality, std::int64_t amount = 1) {
    StatsManager& stats = StatsManager::Instance();
    switch (quality) {
    case UNCOMMON:
        stats.IncreaseNumUncommons(id, amount);
        break;
    case RARE:
        stats.IncreaseNumRares(id, amount);
        break;
    case EPIC:
        stats.IncreaseNumEpics(id, amount);
        break;
    default:
        stats.IncreaseNumLegendaries(id, amount);
        break;
    }
}

// Counts the rolls of a regular recipe made while away, given as counts per quality: burnt ones,
// common ones and specials. (Online a bake counts as baked whatever its roll, and a burnt one as
// burnt besides.)
inline void CountAwayRolls(int id, const std::array<std::int64_t, NUM_QUALITIES>& counts) {
    StatsManager::Instance().IncreaseItemsBurned(id, counts[BAD]);
    StatsManager::Instance().IncreaseItemsBaked(id, counts[COMMON]);
    for (int quality = UNCOMMON; quality <= LEGENDARY; ++quality) {
        CountSpecial(id, quality, counts[static_cast<std::size_t>(quality)]);
    }
}

} // namespace task_rules
