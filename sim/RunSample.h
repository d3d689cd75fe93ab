#pragma once
// What the simulator reads off the bakery at one moment of a run.

#include <cstdint>
#include <vector>

struct RunSample {
    double hours = 0;
    double coins = 0;
    std::int64_t gems = 0;
    int recipesOwned = 0;
    int totalLevels = 0;
    int levelCap = 0;
    int prestiges = 0;
    int awardsClaimed = 0;
    // Coins earned over the minute before the sample.
    double coinsPerMinute = 0;
    // The owned regular recipes, by id, and whether every available one is at the cap.
    std::vector<bool> owned;
    bool storeMaxed = false;

    // Reads the running game (inside its scene).
    static RunSample Read(double hours, double coinsPerMinute);
};
