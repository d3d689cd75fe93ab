/*
 * Drives NotificationManager through the running game and reads the outcome from a recording
 * platform, which keeps the registered channels, the pending notifications by id and a log of
 * calls. One notification announces a display case selling, with its fire time also stored under
 * LastNotifTime; the other announces idle workers and is pushed ahead as the game runs. Cases move
 * the clock by hand and compare fire times to the tick. Switches seeded in the store go in before
 * LaunchBakery, since the channels are taken at start.
 */
#include "frame/store/KeyValueStore.h"
#include "recipes/Quality.h"
#include "shell/GameMgr.h"
#include "shell/NotificationManager.h"
#include "shell/SaveMgr.h"
#include "shell/SettingsMgr.h"
#include "tests/inventory/InventoryFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int DISPLAY = NotificationManager::DISPLAY_NOTIF_ID;
// The call log spells this id out as 100777.
constexpr int WORKERS = NotificationManager::WORKER_NOTIF_ID;
// 2026-01-01 00:00 local.
constexpr Tick NOW = 639028224000000000;
constexpr Tick HOUR = 60 * MINUTE_TICKS;

class NotificationsTest : public InventoryTest {
protected:
    void LaunchBakery() {
        // The clock is set after the launch, so a fire time compared with NOW has to come from
        // something scheduled after this call.
        Launch({Dessert(0, "Tart")});
        Clock().Set(NOW);
    }
    RecordingNotifications& notes() { return platform.notifications; }
    NotificationManager& manager() { return NotificationManager::Instance(); }
    bool Pending(int id) { return notes().scheduled.contains(id); }
    // at() throws for an id that is not pending, so a case that expects none asks Pending instead.
    Tick FireTime(int id) { return notes().scheduled.at(id).notification.fireTime; }
    // The fire time of a case's own notification, as placing its dessert now schedules it.
    Tick OwnFireTime(const Display& display) {
        // The added minute covers the seconds that counting in whole minutes leaves out: a sale
        // exactly 20 minutes off is announced in 21. Compare the result only while the clock
        // stands where it stood at scheduling, since it starts from the current time.
        const Tick now = Clock().LocalNow();
        return now + (WholeMinutes(display.sellTimeAsTicks - now) + 1) * MINUTE_TICKS;
    }
};

} // namespace

TEST_F(NotificationsTest, BothChannelsAreRegisteredAtStartWithTheirImportanceAndDescription) {
    LaunchBakery();
    ASSERT_EQ(notes().channels.size(), 2u);
    const NotificationChannel& display = notes().channels.at("DisplayNotifs");
    EXPECT_EQ(display.name, "DisplayNotifs");
    EXPECT_EQ(display.importance, NotificationImportance::Default);
    EXPECT_EQ(display.description, "Your Item on display has just sold!");
    const NotificationChannel& workers = notes().channels.at("EmployeeNotifs");
    EXPECT_EQ(workers.name, "EmployeeNotifs");
    EXPECT_EQ(workers.description, "Your employees are slacking off!");
    EXPECT_TRUE(notes().listening());
    EXPECT_EQ(notes().calls.front(), "cancel 100777") << "while the game runs the workers are not idle";
    EXPECT_EQ(notes().permissionRequests, 0) << "nobody is asked before a tap";
}

TEST_F(NotificationsTest, ASwitchThatIsOffAtStartTakesNoChannel) {
    platform.store().SetInt("displayNotifs", 0);
    LaunchBakery();
    EXPECT_FALSE(notes().channels.contains("DisplayNotifs"));
    EXPECT_TRUE(notes().channels.contains("EmployeeNotifs"));
    // Listening goes with the display switch: it stays off here although the workers' channel is
    // registered.
    EXPECT_FALSE(notes().listening());
    manager().SetTimedDisplayNotification(20);
    EXPECT_FALSE(Pending(DISPLAY)) << "display notifications are off";
}

TEST_F(NotificationsTest, TheDisplaySoldNotificationCarriesItsTextsIconsAndTime) {
    LaunchBakery();
    manager().SetTimedDisplayNotification(20);
    const RecordingNotifications::Entry& sold = notes().scheduled.at(DISPLAY);
    EXPECT_EQ(sold.channel, "DisplayNotifs");
    EXPECT_EQ(sold.notification.title, "Display Sold");
    EXPECT_EQ(sold.notification.text, "One of Your Desserts on display has just sold!");
    EXPECT_EQ(sold.notification.smallIcon, "notificonsm");
    EXPECT_EQ(sold.notification.largeIcon, "notificonlg");
    EXPECT_EQ(sold.notification.fireTime, NOW + 20 * MINUTE_TICKS);
    // The stored value is the fire time itself, not the moment of scheduling.
    EXPECT_EQ(Clock().LocalNow() + 20 * MINUTE_TICKS, *platform.store().GetTicks("LastNotifTime"));
}

TEST_F(NotificationsTest, ALaterSaleWaitsForTheStandingNotificationUnlessItIsOverTenHoursLater) {
    LaunchBakery();
    // Both numbers are minutes from the same clock reading, so the gap is second minus first: 660
    // - 60 = 600 minutes still waits, while 720 - 60 = 660 minutes replaces.
    const struct {
        int first, second;
        bool replaced;
    } rows[] = {
        {30, 20, true},        // earlier: replaces
        {20, 30, false},       // later: the earlier one stands
        {30, 30, true},        // the same moment
        {60, 60 + 600, false}, // exactly ten hours later
        {60, 60 + 660, true},  // eleven hours later
    };
    for (const auto& row : rows) {
        // Two days on, the last row's notification lies in the past.
        Clock().Advance(48 * HOUR);
        // The longest offset in the table is 720 minutes, so after 48 hours the previous row's
        // notification is in the past and this call schedules anew instead of waiting for it.
        manager().SetTimedDisplayNotification(row.first);
        const Tick second = Clock().LocalNow() + row.second * MINUTE_TICKS;
        manager().SetTimedDisplayNotification(row.second);
        // The clock does not move between the two calls, so the first fire time can be worked out
        // again here when it is the one that stands.
        const Tick expected = row.replaced ? second : Clock().LocalNow() + row.first * MINUTE_TICKS;
        EXPECT_EQ(FireTime(DISPLAY), expected) << row.first << " then " << row.second;
        EXPECT_EQ(*platform.store().GetTicks("LastNotifTime"), expected);
    }
}

TEST_F(NotificationsTest, ASaleAfterTheStandingNotificationFiredWasWithdrawnOrWasLostIsScheduled) {
    LaunchBakery();
    // Fired: its time has come and the platform delivered it.
    manager().SetTimedDisplayNotification(20);
    Clock().Advance(20 * MINUTE_TICKS);
    notes().Arrive(DISPLAY);
    manager().SetTimedDisplayNotification(30);
    ASSERT_TRUE(Pending(DISPLAY)) << "a fired notification holds nothing up";
    EXPECT_EQ(FireTime(DISPLAY), Clock().LocalNow() + 30 * MINUTE_TICKS);

    // Withdrawn: the stored time is cleared with it.
    manager().CancelDisplayNotif();
    EXPECT_FALSE(Pending(DISPLAY));
    EXPECT_EQ(platform.store().GetString("LastNotifTime"), "0");
    // 45 minutes is later than the withdrawn 30 by less than ten hours, so a notification still
    // standing would have held this one back.
    manager().SetTimedDisplayNotification(45);
    EXPECT_EQ(FireTime(DISPLAY), Clock().LocalNow() + 45 * MINUTE_TICKS);

    // Lost: the platform has nothing pending any more (a browser page was closed).
    notes().scheduled.clear();
    // Clearing the platform's list leaves LastNotifTime at the 45-minute mark. The store alone
    // would therefore make this sale wait; what is really pending has to count too.
    manager().SetTimedDisplayNotification(50);
    EXPECT_TRUE(Pending(DISPLAY));
}

TEST_F(NotificationsTest, EmptyingOneCaseReschedulesForTheEarliestCaseStillSelling) {
    LaunchBakery();
    BuyCases(3);
    Stack("Tart", RARE, 3);
    for (int i = 0; i < 3; ++i) {
        inventory().DisplayItem(*EntryOf("Tart", RARE));
    }
    ASSERT_TRUE(Case(0).hasItem && Case(1).hasItem && Case(2).hasItem);
    // The three sales in the order they end.
    std::vector<Display*> byEnd{&Case(0), &Case(1), &Case(2)};
    // Sale times are not assumed to rise with the case number, so the checks below go by the order
    // in which the sales end.
    std::sort(byEnd.begin(), byEnd.end(),
              [](const Display* a, const Display* b) { return a->sellTimeAsTicks < b->sellTimeAsTicks; });
    ASSERT_EQ(FireTime(DISPLAY), OwnFireTime(*byEnd[0])) << "the earliest of the three stands";

    byEnd[0]->Remove(true);
    EXPECT_EQ(FireTime(DISPLAY), OwnFireTime(*byEnd[1])) << "the next case to sell takes the notification";
    // Sold but not yet collected: that case notifies no more.
    Clock().Set(byEnd[1]->sellTimeAsTicks);
    // The second case still holds its item, so only its sell time rules it out, and the exact tick
    // of the sale already counts as sold. With the last selling case emptied, nothing is left to
    // announce.
    byEnd[2]->Remove(true);
    EXPECT_FALSE(Pending(DISPLAY));
}

TEST_F(NotificationsTest, TheIdleWorkersNotificationLiesOnePunchClockSpanAheadAndMovesInPlace) {
    platform.store().SetInt("PunchClockLVL", 2);
    LaunchBakery();
    manager().ResetWorkersNotification();
    const RecordingNotifications::Entry& idle = notes().scheduled.at(WORKERS);
    EXPECT_EQ(idle.channel, "EmployeeNotifs");
    EXPECT_EQ(idle.notification.title, "Slackers");
    EXPECT_EQ(idle.notification.text, "Your employees are slacking off!");
    EXPECT_EQ(idle.notification.smallIcon, "notificonsm");
    // At punch clock level 2 the span is 540 minutes, nine hours.
    EXPECT_EQ(idle.notification.fireTime, NOW + 540 * MINUTE_TICKS);
    EXPECT_EQ(notes().calls.back(), "send 100777");

    // A minute stamp of the running game: one minute later, changed in place.
    SaveMgr& keeper = SaveMgr::Instance();
    // Puts the keeper in the middle of play, with a stored stamp at NOW and the first stamp behind
    // it. One minute later the stamp schedules from the new time: 1 + 540 = 541 minutes after NOW.
    platform.store().SetTicks("timeTick", NOW);
    keeper.firstStamp = false;
    Clock().Advance(MINUTE_TICKS);
    keeper.HandleTimeStamps();
    EXPECT_EQ(FireTime(WORKERS), NOW + 541 * MINUTE_TICKS);
    // The id is still pending, so the log shows an update and not a second send.
    EXPECT_EQ(notes().calls.back(), "update 100777");
}

TEST_F(NotificationsTest, FlippingANotificationSwitchWithdrawsItsNotificationEitherWay) {
    LaunchBakery();
    SettingsMgr& settings = SettingsMgr::Instance();
    manager().ResetWorkersNotification();
    // The switches start on, so the first flip turns this one off and the second turns it on
    // again.
    settings.WorkersNotifsChanged();
    EXPECT_FALSE(Pending(WORKERS));
    manager().ResetWorkersNotification();
    EXPECT_FALSE(Pending(WORKERS)) << "switched off";
    settings.WorkersNotifsChanged();
    EXPECT_FALSE(Pending(WORKERS)) << "switched on: the next minute stamp schedules it";
    manager().ResetWorkersNotification();
    // Nothing was pending after the flips, so this is a fresh send and not an update.
    EXPECT_EQ(notes().calls.back(), "send 100777");

    manager().SetTimedDisplayNotification(20);
    settings.DisplayNotifsChanged();
    EXPECT_FALSE(Pending(DISPLAY));
    // The notification above was scheduled directly, with no dessert on display, so turning the
    // switch back on finds no sale to schedule for.
    settings.DisplayNotifsChanged();
    EXPECT_FALSE(Pending(DISPLAY)) << "no case is selling";
}

TEST_F(NotificationsTest, ASwitchTurnedOnTakesItsChannelAndAsksForLeave) {
    platform.store().SetInt("displayNotifs", 0);
    notes().permission = NotificationPermission::NotAsked;
    LaunchBakery();
    SettingsMgr::Instance().DisplayNotifsChanged();
    EXPECT_TRUE(notes().channels.contains("DisplayNotifs"));
    EXPECT_TRUE(notes().listening());
    // The count runs from the launch, so the start and the flip together make a single request.
    EXPECT_EQ(notes().permissionRequests, 1);
    EXPECT_EQ(notes().permission, NotificationPermission::Granted);
}

TEST_F(NotificationsTest, PlacingADessertAsksForLeaveToNotify) {
    notes().permission = NotificationPermission::NotAsked;
    LaunchBakery();
    BuyCases(1);
    inventory().DisplayItem(*Stack("Tart", RARE, 1));
    EXPECT_EQ(notes().permissionRequests, 1);
    EXPECT_TRUE(Pending(DISPLAY));
}

TEST_F(NotificationsTest, ANotificationArrivingWhileTheGameRunsOpensTheDisplayCases) {
    LaunchBakery();
    manager().SetTimedDisplayNotification(20);
    notes().Arrive(DISPLAY);
    EXPECT_EQ(shell().GetCurrentScreenIndex(), 2);
    // Leaves the screen of the display cases, so that the second arrival has to open it again.
    shell().TasksClicked(true);
    manager().ResetWorkersNotification();
    notes().Arrive(WORKERS);
    EXPECT_EQ(shell().GetCurrentScreenIndex(), 2) << "whichever notification arrives";
}

TEST_F(NotificationsTest, AnAbsurdPunchClockLevelPutsTheIdleWorkersAYearAheadAtMost) {
    LaunchBakery();
    // The largest 32-bit int, at which a span that grows with the level would overflow in int
    // arithmetic. The expected fire time is the limit of 366 days instead.
    shell().PunchClockLVL = 2147483647;
    manager().ResetWorkersNotification();
    EXPECT_EQ(FireTime(WORKERS), NOW + 366 * 24 * HOUR);
}
