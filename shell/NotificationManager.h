#pragma once
// The game's two local notifications: "a dessert on display has sold" and "the workers have run
// out of working time". One id serves all display cases; the idle-workers one is pushed a minute
// later by every minute stamp, so it lies one punch-clock span after the last minute played.
//
// Saved key: "LastNotifTime", the fire time of the display-sold notification last scheduled
// (decimal local ticks), "0" once it was withdrawn.

#include "frame/core/SingleInstance.h"
#include "frame/core/Tick.h"

class NotificationManager : public SingleInstance<NotificationManager, "NotificationManager"> {
public:
    static constexpr int DISPLAY_NOTIF_ID = 100788;
    static constexpr int WORKER_NOTIF_ID = 100777;
    // A standing display-sold notification that fires this much before a new one gives way to it.
    static constexpr Tick STANDING_LIMIT = 360000000000;

    // Registers the channels of the switches that are on; while display notifications are on,
    // any notification arriving while the game runs brings the player to the display cases.
    void Start() override;
    void OnDestroy() override;

    // A dessert was placed in a case and sells in `minutes` (plus one). It replaces the pending
    // display-sold notification when it fires earlier, or when that one has fired, was withdrawn
    // or fires more than ten hours sooner. Asks for leave to notify: call it from a tap.
    void SetTimedDisplayNotification(int minutes);
    // A case was emptied: withdraws the display-sold notification, then schedules it again for
    // the earliest case still selling.
    void CancelDisplayNotif();
    void CancelWorkerNotif();
    // Sets the idle-workers notification to the end of the punch clock's span from now, in place
    // when it is pending.
    void ResetWorkersNotification();
    // All data is being erased: neither notification may arrive for the old bakery.
    void CancelAll();

    // The player flipped a notification switch (SettingsMgr has the new value). Either way the
    // pending notification is withdrawn; turned on, its channel is registered now rather than at
    // the next start, and leave to notify is asked for.
    void DisplayNotifsSwitched();
    void WorkerNotifsSwitched();

private:
    void RegisterDisplayChannel();
    void RegisterWorkerChannel();
    void WithdrawDisplayNotif();
    void RescheduleForEarliestSale();
    bool DisplayNotifStands(Tick fireTime) const;
};
