/*
 * Keeps at most one display notification and one worker notification pending, each under a fixed
 * id and channel. The display one follows the sales: its fire time is also kept in the store, so a
 * later request can be weighed against the one already pending. The worker one is pushed back each
 * time it is reset. Both obey the switches in SettingsMgr, and a channel is registered at start or
 * when its switch is turned on.
 */
#include "shell/NotificationManager.h"

#include "frame/services/LocalClock.h"
#include "frame/services/Notifications.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "inventory/Display.h"
#include "inventory/InventoryMgr.h"
#include "shell/GameMgr.h"
#include "shell/SettingsMgr.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr const char* DISPLAY_CHANNEL = "DisplayNotifs";
constexpr const char* WORKER_CHANNEL = "EmployeeNotifs";
constexpr const char* LAST_NOTIF_TIME = "LastNotifTime";
constexpr const char* SMALL_ICON = "notificonsm";
constexpr const char* LARGE_ICON = "notificonlg";
// 527,040 minutes, a leap year.
constexpr Tick LONGEST_SPAN_MINUTES = 366 * 24 * 60;

LocalNotification DisplaySold(Tick fireTime) {
    return {"Display Sold", "One of Your Desserts on display has just sold!", SMALL_ICON, LARGE_ICON, fireTime};
}

LocalNotification Slackers(Tick fireTime) {
    return {"Slackers", "Your employees are slacking off!", SMALL_ICON, LARGE_ICON, fireTime};
}

} // namespace

void NotificationManager::Start() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    if (settings.displayNotifs) {
        RegisterDisplayChannel();
    }
    if (settings.workerNotifs) {
        RegisterWorkerChannel();
    }
}

// Puts an empty handler in place of the one RegisterDisplayChannel installed.
void NotificationManager::OnDestroy() { services().notifications.OnArrival({}); }

void NotificationManager::RegisterDisplayChannel() {
    Notifications& notifications = services().notifications;
    notifications.RegisterChannel(
        {DISPLAY_CHANNEL, DISPLAY_CHANNEL, NotificationImportance::Default, "Your Item on display has just sold!"});
    // The platform may call after this manager is gone (a reload); then nothing happens.
    notifications.OnArrival([self = weak_from_this()](int) {
        const std::shared_ptr<Behaviour> live = self.lock();
        if (!live || !live->alive()) {
            return;
        }
        // The platform calls from outside the frame loop, so the scene is entered before GameMgr
        // is reached.
        SceneScope scope(live->scene());
        GameMgr::Instance().DisplayClicked(false);
    });
}

void NotificationManager::RegisterWorkerChannel() {
    services().notifications.RegisterChannel(
        {WORKER_CHANNEL, WORKER_CHANNEL, NotificationImportance::Default, "Your employees are slacking off!"});
}

// ---- display sold ----

bool NotificationManager::DisplayNotifStands(Tick fireTime) const {
    const std::optional<Tick> last = services().store.GetTicks(LAST_NOTIF_TIME);
    if (!last) {
        return false;
    }
    // One that has fired, was withdrawn, or was lost with a closed browser page holds nothing up.
    if (*last <= services().clock.LocalNow() ||
        services().notifications.Status(DISPLAY_NOTIF_ID) != NotificationStatus::Scheduled) {
        return false;
    }
    // Only a slightly later request gives way to the pending one. An earlier or equal fire time,
    // or one more than STANDING_LIMIT later, is scheduled instead.
    return fireTime > *last && fireTime - *last <= STANDING_LIMIT;
}

void NotificationManager::SetTimedDisplayNotification(int minutes) {
    if (!SettingsMgr::Instance().displayNotifs) {
        return;
    }
    services().notifications.RequestPermission();
    const Tick fireTime = services().clock.LocalNow() + static_cast<Tick>(minutes) * MINUTE_TICKS;
    if (DisplayNotifStands(fireTime)) {
        return;
    }
    // Recorded along with the sending, because DisplayNotifStands compares the next request with
    // this time.
    services().store.SetTicks(LAST_NOTIF_TIME, fireTime);
    services().notifications.Send(DisplaySold(fireTime), DISPLAY_NOTIF_ID, DISPLAY_CHANNEL);
}

void NotificationManager::WithdrawDisplayNotif() {
    services().notifications.Cancel(DISPLAY_NOTIF_ID);
    KeyValueStore& store = services().store;
    // Zero lies before any current time, so DisplayNotifStands no longer sees a pending
    // notification. A key that was never written is not created.
    if (store.HasKey(LAST_NOTIF_TIME)) {
        store.SetTicks(LAST_NOTIF_TIME, 0);
    }
}

void NotificationManager::CancelDisplayNotif() {
    // Withdrawing comes first; otherwise the old fire time could still hold up the notification
    // for the next sale.
    WithdrawDisplayNotif();
    RescheduleForEarliestSale();
}

void NotificationManager::RescheduleForEarliestSale() {
    const Tick now = services().clock.LocalNow();
    Display* earliest = nullptr;
    for (Display* display : InventoryMgr::Instance().Displays) {
        // Empty displays and sales already due are passed over. With sales in 30, 10 and 10
        // minutes the second display is chosen, as a tie keeps the first one found. If none
        // qualifies, nothing is scheduled.
        if (display && display->hasItem && display->sellTimeAsTicks > now &&
            (!earliest || display->sellTimeAsTicks < earliest->sellTimeAsTicks)) {
            earliest = display;
        }
    }
    if (earliest) {
        earliest->ScheduleSaleNotification();
    }
}

// ---- idle workers ----

void NotificationManager::CancelWorkerNotif() { services().notifications.Cancel(WORKER_NOTIF_ID); }

void NotificationManager::ResetWorkersNotification() {
    if (!SettingsMgr::Instance().workerNotifs) {
        return;
    }
    // However high a saved punch clock level, the fire time stays a date the clock can hold.
    const Tick spanMinutes =
        std::clamp<Tick>(static_cast<Tick>(GameMgr::Instance().PunchClockLVL) * 60 + 420, 0, LONGEST_SPAN_MINUTES);
    // The span is seven hours plus one per punch clock level: level 1 gives 480 minutes, level 5
    // gives 720.
    const LocalNotification notification = Slackers(services().clock.LocalNow() + spanMinutes * MINUTE_TICKS);
    Notifications& notifications = services().notifications;
    // A pending notification is moved to the new time; one that has fired or was cancelled has to
    // be sent anew.
    if (notifications.Status(WORKER_NOTIF_ID) == NotificationStatus::Scheduled) {
        notifications.Update(notification, WORKER_NOTIF_ID, WORKER_CHANNEL);
    } else {
        notifications.Send(notification, WORKER_NOTIF_ID, WORKER_CHANNEL);
    }
}

// ---- switches and erasing ----

void NotificationManager::DisplayNotifsSwitched() {
    if (SettingsMgr::Instance().displayNotifs) {
        RegisterDisplayChannel();
        services().notifications.RequestPermission();
    }
    // Runs for either position of the switch. While it is off, SetTimedDisplayNotification turns
    // new requests away.
    CancelDisplayNotif();
}

void NotificationManager::WorkerNotifsSwitched() {
    if (SettingsMgr::Instance().workerNotifs) {
        RegisterWorkerChannel();
        services().notifications.RequestPermission();
    }
    // Turning the switch on schedules nothing by itself; the next ResetWorkersNotification does.
    CancelWorkerNotif();
}

void NotificationManager::CancelAll() {
    // CancelDisplayNotif would not do here, since it goes on to schedule the next sale.
    WithdrawDisplayNotif();
    CancelWorkerNotif();
}
