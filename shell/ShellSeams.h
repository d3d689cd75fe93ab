#pragma once
// Calls the shell makes into managers that do not exist yet.
//
// Not built yet:
// - StatsManager: the awards' progress, rewards and their red dot.
// Each goes through here under its final name, so wiring the real manager is one change in one
// place; until then they do nothing.

class ShellSeams {
public:
    // StatsManager: re-measure the awards and lay their list out before the awards screen opens.
    static void UpdateAwardsProgress() {}
    static void DistributeAwards() {}
    static void HideAwardNotif() {}
};
