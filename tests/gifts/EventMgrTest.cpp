/*
 * Checks how a seasonal event is chosen from the local date and what it does to the bakery. The
 * first group calls EventMgr's date functions directly on made-up events, without a game. The
 * others launch the bakery at a set local time, let frames, steps or seconds pass, and read the
 * panel's widgets, the store and the snowflakes in the scene.
 */
#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "gifts/ItemDropped.h"
#include "gifts/SnowflakeTutorial.h"
#include "tests/gifts/EventFixture.h"

namespace {

// Id, name, group and the empty task list are the same for all, so only the dates can decide a
// result.
EventSO Dated(int startDay, int startMonth, int endDay, int endMonth) {
    return Season(0, "Any", TaskGroup::WINTER, startDay, startMonth, endDay, endMonth, {});
}

TEST(EventOccurrenceTest, AnEventRunsFromItsStartUntilTheStartOfItsEndDayAndWrapsTheYear) {
    const EventSO autumn = Dated(1, 10, 1, 11);
    const EventSO winter = Dated(15, 12, 10, 1);
    struct Case {
        const char* what;
        const EventSO* event;
        Tick now;
        bool runs;
    };
    const Case cases[] = {
        {"last minute of 31 October", &autumn, At(2026, 10, 31, 23, 59), true},
        {"1 November at midnight", &autumn, At(2026, 11, 1), false},
        {"1 October at midnight", &autumn, At(2026, 10, 1), true},
        {"20 December, ending next year", &winter, At(2026, 12, 20), true},
        {"5 January, begun last year", &winter, At(2027, 1, 5), true},
        {"10 January", &winter, At(2027, 1, 10), false},
        {"14 December", &winter, At(2026, 12, 14, 23, 59), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // RunningAt returns a pointer into the list it is given, and that list is a temporary
        // here, so the result is only compared with null inside this expression.
        EXPECT_EQ(EventMgr::RunningAt({*c.event}, c.now) != nullptr, c.runs);
    }
    // An end month before the start month means the run crosses the new year. 5 January 2027
    // therefore belongs to the run begun on 15 December 2026, and 20 December 2026 gives the same
    // end.
    const EventMgr::Occurrence newYear = EventMgr::OccurrenceAround(winter, At(2027, 1, 5));
    EXPECT_EQ(newYear.start, At(2026, 12, 15));
    EXPECT_EQ(newYear.end, At(2027, 1, 10));
    EXPECT_EQ(EventMgr::OccurrenceAround(winter, At(2026, 12, 20)).end, At(2027, 1, 10));
}

TEST(EventOccurrenceTest, OfTwoOverlappingEventsTheFirstInLoadOrderRuns) {
    const std::vector<EventSO> events = {Dated(1, 12, 1, 2), Dated(15, 12, 10, 1)};
    // Both events cover 20 December. The pointer shows which entry won: the one at index 0,
    // although the other began later.
    EXPECT_EQ(EventMgr::RunningAt(events, At(2026, 12, 20)), &events[0]);
}

// Days are shown only above 1440 minutes, so exactly one day still reads as 24 hours. Days are
// cut, not rounded: 3600 minutes are 2.5 days and read as 2. Below that, 320 minutes split into 5
// hours and 20.
TEST(EventOccurrenceTest, TimeLeftReadsInDaysAboveOneDayAndInHoursAndMinutesBelow) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {1440, "24Hrs 0m"}, {1441, "1 Days left"}, {3600, "2 Days left"}, {320, "5Hrs 20m"}, {0, "0Hrs 0m"}};
    for (const auto& [minutes, text] : cases) {
        EXPECT_EQ(EventMgr::TimeLeftText(minutes), text) << minutes;
    }
}

class EventMgrTest : public EventTest {
protected:
    float PanelY() { return events().StaticPanels->localPosition().y; }
    bool FilterShown() { return Shown(&book().FilterButtons[TaskMgr::EVENTS]->gameObject()); }
    std::vector<ItemDropped*> Snowflakes() { return game().scene().FindObjectsOfType<ItemDropped>(); }
    SnowflakeTutorial* Tutorial() { return game().scene().FindObjectOfType<SnowflakeTutorial>(); }
};

TEST_F(EventMgrTest, TheRunningEventFillsItsPanelAndMakesRoomForIt) {
    LaunchAt(At(2026, 10, 29, 12));
    EventMgr& e = events();
    ASSERT_NE(e.currEvent, nullptr);
    EXPECT_EQ(e.currEvent->Name, "Lantern");
    EXPECT_TRUE(e.isEventActive);
    EXPECT_TRUE(e.EventGiftBox->enabled());
    EXPECT_EQ(e.eventTimeRemaining->text(), "2 Days left") << "2 days and 12 hours: 3600 minutes";
    // The bar shows the share of the whole run that is left: 3600 of the 44640 minutes in
    // October's 31 days, about 8 percent.
    EXPECT_FLOAT_EQ(e.eventTimeFiller->GetPercentage(), 3600.0f / (31 * 1440) * 100.0f);
    EXPECT_EQ(e.eventGiftTitle->text(), "Lantern Gift");
    EXPECT_EQ(e.eventDescription->text(), "Lantern is here");
    EXPECT_EQ(e.eventHUDValue->text(), "0/2");
    EXPECT_TRUE(Shown(e.eventHUDButton));
    EXPECT_EQ(e.EventGiftBoxBG1->color(), e.currEvent->MainColor);
    EXPECT_EQ(e.EventGiftBoxBG2->color(), e.currEvent->SecondaryColor);
    EXPECT_EQ(e.FillImg->color(), e.currEvent->SecondaryColor);
    EXPECT_EQ(e.EventImage->picture(), "art/events/Lantern_icon.svg");
    EXPECT_EQ(e.GiftImage->picture(), "art/events/Lantern_full.svg");
    // The panels below move down by the gift panel's height to make room; without an event they
    // stay at 0.
    EXPECT_FLOAT_EQ(PanelY(), -EventMgr::EVENT_GIFT_HEIGHT);
    EXPECT_TRUE(FilterShown());
}

TEST_F(EventMgrTest, WithoutAnEventThePanelTheButtonAndTheEventsFilterAreHidden) {
    LaunchAt(At(2026, 6, 1));
    EventMgr& e = events();
    EXPECT_EQ(e.currEvent, nullptr);
    EXPECT_FALSE(e.isEventActive);
    EXPECT_FALSE(e.EventGiftBox->enabled());
    EXPECT_FALSE(Shown(e.eventHUDButton));
    EXPECT_EQ(e.eventHUDValue->text(), "");
    EXPECT_FLOAT_EQ(PanelY(), 0);
    EXPECT_FALSE(FilterShown());
}

TEST_F(EventMgrTest, AnEventThatEndsWhileTheGameRunsStaysChosenWithNoTimeLeft) {
    LaunchAt(At(2027, 1, 9, 23, 30));
    EXPECT_EQ(events().eventTimeRemaining->text(), "0Hrs 30m");
    // Two hours past the end. UpdateTexts does not choose again, so the event stays, and the time
    // left stops at zero instead of going negative.
    platform.clock.Set(At(2027, 1, 10, 2));
    events().UpdateTexts();
    EXPECT_EQ(events().currEvent->Name, "Frost");
    EXPECT_EQ(events().eventTimeRemaining->text(), "0Hrs 0m");
    EXPECT_FLOAT_EQ(events().eventTimeFiller->GetPercentage(), 0);
}

TEST_F(EventMgrTest, SnowflakesFallOnlyAfterTheTutorialIsClosedAndATapBringsTheGiftCloser) {
    LaunchAt(At(2026, 12, 20, 9));
    game().RunFor(29.5);
    EXPECT_EQ(Tutorial(), nullptr) << "the tutorial waits 30 seconds";
    game().RunFor(1);
    ASSERT_NE(Tutorial(), nullptr);
    game().RunFor(60);
    EXPECT_TRUE(Snowflakes().empty()) << "no snowflake before the tutorial is closed";
    // Nothing may be scheduled within the next 1.5 seconds, which rules out a short repeating
    // check for the close.
    EXPECT_GT(game().scene().NextDue() - game().scene().time(), 1.5)
        << "no poll wakes the bakery while the tutorial waits to be read";

    Tutorial()->Close();
    EXPECT_EQ(Store().GetInt(EventMgr::SEEN_KEY, 0), 1);
    game().RunFor(16.1);
    ASSERT_EQ(Snowflakes().size(), 1u) << "one snowflake 5 to 16 seconds after the close";
    ItemDropped& flake = *Snowflakes()[0];
    EXPECT_FLOAT_EQ(flake.gameObject().localScale().x, flake.Scaler);
    EXPECT_GE(flake.speed, 0.35f);
    EXPECT_LE(flake.speed, 0.75f);

    // Puts the same known time into the live field and the store, so the test can see that the tap
    // moves only the live one.
    inventory().TimeOfLastHourlyTicks = At(2026, 12, 20, 9);
    Store().SetTicks("TimeOfLastHourlyTicks", inventory().TimeOfLastHourlyTicks);
    // Set by hand to make the gain predictable: with 2 the tap moves the last hourly time back by
    // 30 seconds, which brings the next gift closer.
    flake.Scaler = 2;
    ASSERT_TRUE(flake.gameObject().button()->Press());
    EXPECT_EQ(inventory().TimeOfLastHourlyTicks, At(2026, 12, 20, 9) - 30 * SECOND_TICKS);
    EXPECT_EQ(Store().GetTicks("TimeOfLastHourlyTicks"), At(2026, 12, 20, 9)) << "the gain is not saved";
    Frames(1);
    // Another snowflake may have appeared in the meantime, so only the address is compared; the
    // tapped one is gone and must not be read.
    EXPECT_TRUE(Snowflakes().empty() || Snowflakes()[0] != &flake);
}

TEST_F(EventMgrTest, ASnowflakeFallsBySpeedEachStepAndIsGoneBelowTheBottom) {
    // Stored before the launch, so the game takes the tutorial as already seen and lets snow fall
    // without a close.
    platform.store().SetInt(EventMgr::SEEN_KEY, 1);
    LaunchAt(At(2026, 12, 20, 9));
    game().RunFor(45.1);
    ASSERT_FALSE(Snowflakes().empty());
    ItemDropped& flake = *Snowflakes()[0];
    GameObject& object = flake.gameObject();
    // Placed just above the limit: a step at 0.05 ends at -499.95 and the flake stays, the next at
    // 0.1 ends at -500.05 and removes it.
    object.SetLocalPosition({10, -499.9f, 1});
    flake.speed = 0.05f;
    Steps(1);
    EXPECT_FLOAT_EQ(object.localPosition().y, -499.95f);
    EXPECT_FLOAT_EQ(object.localPosition().x, 10);
    flake.speed = 0.1f;
    Steps(1);
    Frames(1);
    for (ItemDropped* left : Snowflakes()) {
        EXPECT_NE(left, &flake) << "below -500 the snowflake is destroyed";
    }
}

TEST_F(EventMgrTest, AHalloweenEventLetsNoSnowFall) {
    LaunchAt(At(2026, 10, 10));
    // Well past the 30 seconds after which a winter event would have shown its tutorial.
    game().RunFor(40);
    EXPECT_EQ(Tutorial(), nullptr);
}

} // namespace
