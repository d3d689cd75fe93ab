#pragma once
// The coffee machine's boost figures as the recipe stations read them.
//
// Not built yet:
// - BoosterMgr, the coffee machine: its boost popup, prices and the boost spin wheel;
// - boosts of every recipe at once (sortID -1);
// - a saved boost length or multiplier (both are the starting values below).
// Until then its starting values stand here, in the one place to replace.

#include <cstdint>
#include <string>

class BoostSeam {
public:
    // Speed factor while a recipe is boosted.
    static float BoostMultiplier() { return 1.5f; }
    // Length of one boost, in minutes.
    static float BoostLength() { return 30.0f; }
    // Offers a boost for the recipe at sortID (-1 for all recipes) at a coin price, titled name.
    // Until the coffee machine exists there is no popup, so a coffee press offers nothing.
    static void ShowBoostPopup(int /*sortID*/, int /*coincost*/, const std::string& /*name*/) {}
    // Game-clock moment from which the boost wheel's free spin can be used again; 0 while it can.
    // It stays 0 until the first wheel boost, and there is no wheel yet.
    static std::int64_t nextCoffeeTime() { return 0; }
};
