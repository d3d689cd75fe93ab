#pragma once
// The authored definition of one award; read-only while the game runs.

#include <string>

// What an award measures. A definition holding NUM_AWARD_TYPES or any value outside the list
// measures 0.
enum AWARD_TYPES : int {
    COIN_COLLECT = 0,
    BAKED_ITEMS_CREATED = 1,
    BAKED_ITEMS_BURNED = 2,
    BAKED_ITEMS_LVL = 3,
    BAKED_ITEMS_UNCOMMON = 4,
    BAKED_ITEMS_RARE = 5,
    BAKED_ITEMS_EPIC = 6,
    BAKED_ITEMS_LEGENDARY = 7,
    RARITY_COLLECT_OVERALL = 8,
    LVL_OVERALL = 9,
    UNLOCK_TASKS = 10,
    TIME_SPENT = 11,
    BOOST1 = 12,
    BOOST2 = 13,
    BOOST3 = 14,
    PRESTIGE = 15,
    MANAGERS = 16,
    CASHIERS = 17,
    BAKERS = 18,
    FULL_TEAMS = 19,
    DISPLAYS_UNLOCKED = 20,
    DISPLAYS_SOLD = 21,
    AWARDS_COLLECTED = 22,
    HOURLYS_WATCHED = 23,
    GIFTS_UNLOCKED = 24,
    BOOSTS_CONSUMED = 25,
    TASK_RESPECS = 26,
    STORES_MAXXED = 27,
    CONVEYOR_BELTS_PURCHASED = 28,
    DISPLAY_COINS = 29,
    DISPLAY_GEMS = 30,
    DISPLAY_TIME = 31,
    TRAYS_PURCHASED = 32,
    CLICK_JOIN_DISCORD = 33,
    NUM_AWARD_TYPES = 34,
};

struct AwardSO {
    int id = 0;
    std::string Name;
    // Path of the icon under content/.
    std::string MainPic;
    // Empty shows as no description.
    std::string Description;
    AWARD_TYPES type = COIN_COLLECT;
    int MaxValues = 1;
    bool isGems = false;
    int RewardAmount = 1;
    // The regular recipe the award is about, or -1 for all of them.
    int ItemId = -1;

    // The kinds that measure one recipe, or all of them with ItemId -1; the others ignore ItemId.
    static bool ReadsItemId(AWARD_TYPES type) {
        return (type >= BAKED_ITEMS_CREATED && type <= RARITY_COLLECT_OVERALL) || type == DISPLAYS_SOLD;
    }
    // The kinds that measure one recipe only: ItemId -1 is not theirs.
    static bool NeedsRecipe(AWARD_TYPES type) { return type == BAKED_ITEMS_LVL; }
};
