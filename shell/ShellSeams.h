#pragma once
// Calls the shell makes into managers that do not exist yet.
//
// Not built yet:
// - NotificationManager: the idle-workers and display-sold notifications;
// - BoosterMgr: the coffee machine's texts;
// - StatsManager: the awards' progress, rewards and their red dot.
// Each goes through here under its final name, so wiring the real manager is one change in one
// place; until then they do nothing.

class ShellSeams {
public:
    // NotificationManager: while the game runs the workers are not idle.
    static void CancelWorkerNotif() {}
    // NotificationManager: each minute of play pushes the "workers are idle" notification forward.
    static void ResetWorkersNotification() {}
    // NotificationManager: the one "a dessert on display has sold" notification, `minutes` from
    // now (replacing any pending one), and its withdrawal when a case is emptied.
    static void SetTimedDisplayNotification(int) {}
    static void CancelDisplayNotif() {}
    // BoosterMgr: the coffee machine's texts on arriving at the inventory screen.
    static void SetBoostText() {}
    // StatsManager: re-measure the awards and lay their list out before the awards screen opens.
    static void UpdateAwardsProgress() {}
    static void DistributeAwards() {}
    static void HideAwardNotif() {}
};
