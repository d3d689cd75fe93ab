#pragma once
// Where the lifetime statistics will be counted. The statistics manager does not exist yet; every
// call the game makes to it goes through here under its final name, so that wiring it up is one
// change in one place. Until then nothing is counted.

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
    static void ClickedJoinDiscord() {}
};
