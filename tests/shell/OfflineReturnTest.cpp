/*
 * Tells a bakery what time it is after the player was away, then checks how much of the absence
 * counts, what the popup offers, what a claim pays and where the saved stamp ends up. The usual
 * path is to stamp the save at LEFT_AT, launch, pass a date to ProcessTime and read the popup,
 * wallet, keeper and store. Offsets are counted from LEFT_AT and not from the previous return, so
 * calls at 60 and 65 minutes make a second absence of five. The last two tests cover the random
 * seed that a time check derives from the save.
 */
#include "frame/view/Filler.h"
#include "frame/core/RandomSource.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/OfflinePopup.h"
#include "tests/shell/TimeKeepingFixture.h"
#include "wallet/FinanceMgr.h"

namespace {

// The gate has passed and the stamp was taken when the player left; each test then hands one
// trusted time straight to the time processing.
class OfflineReturnTest : public TimeKeepingFixture {
protected:
    // The stamp goes into the save before the launch, so the bakery starts with LEFT_AT as its
    // last known time. The workers are set on the station that the launch built, so they have to
    // come after it.
    void LaunchBakery(bool staffed = true) {
        OpenGate();
        StampAt(LEFT_AT);
        Launch({Recipe(0)});
        Station(0).WorkerHired = {staffed, staffed, false};
    }

    void ComeBackAfter(Tick away) { keeper().ProcessTime(DateText(LEFT_AT + away)); }

    OfflinePopup* Popup() { return Open<OfflinePopup>(shell().OfflinePopupInst); }
};

} // namespace

TEST_F(OfflineReturnTest, ShortOrFruitlessAbsencesAreNotOffered) {
    struct Case {
        int minutes;
        bool staffed;
        bool offered;
    };
    // Four and five minutes lie on either side of the shortest absence that is offered. The
    // unstaffed row shows that length alone is not enough: without workers the return earns
    // nothing, so there is nothing to claim.
    const Case cases[] = {{4, true, false}, {5, false, false}, {5, true, true}};
    for (const Case& c : cases) {
        ClearSave();
        LaunchBakery(c.staffed);
        const float coins = wallet().GetCoins();
        ComeBackAfter(c.minutes * MINUTE_TICKS);
        EXPECT_EQ(Popup() != nullptr, c.offered) << c.minutes << " minutes";
        EXPECT_EQ(platform.store().GetFloat("OfflineCoins") > 0, c.offered);
        EXPECT_EQ(wallet().GetCoins(), coins) << "nothing is credited before the claim";
        if (c.staffed) {
            EXPECT_GT(Station(0).currentLevel, 1) << "the production stands either way";
        }
        // The stamp moves on even when nothing is offered, so an absence too short for a popup is
        // not added to the next one.
        EXPECT_EQ(Stamp(), LEFT_AT + c.minutes * MINUTE_TICKS);
        EXPECT_FALSE(LoadingScreenOpen());
    }
}

TEST_F(OfflineReturnTest, ThePopupShowsTheAbsenceAgainstThePunchClock) {
    struct Case {
        Tick away;
        int punchClock;
        const char* text;
        float bar;
        int minutes;
    };
    // The bar is the counted minutes over the cap: 135 of 480 gives 28.125 and 30 of 480 gives
    // 6.25. Ten hours are held at the 480 minutes of punch clock 1, eleven at the 600 of punch
    // clock 3. The 59 odd seconds of the second row are dropped, which leaves 60 minutes.
    const Case cases[] = {
        {10 * 60 * MINUTE_TICKS, 1, "8 Hrs / 8 Hrs", 100, 480},
        {60 * MINUTE_TICKS + 59 * SECOND_TICKS, 1, "1 Hrs / 8 Hrs", 12.5f, 60},
        {135 * MINUTE_TICKS, 1, "2 Hrs 15m / 8 Hrs", 28.125f, 135},
        {30 * MINUTE_TICKS, 1, "30m / 8 Hrs", 6.25f, 30},
        {11 * 60 * MINUTE_TICKS, 3, "10 Hrs / 10 Hrs", 100, 600},
    };
    for (const Case& c : cases) {
        ClearSave();
        LaunchBakery();
        shell().PunchClockLVL = c.punchClock;
        ComeBackAfter(c.away);
        ASSERT_TRUE(Popup()) << c.text;
        EXPECT_EQ(Popup()->OfflinePopupAwayLengthText->text(), c.text);
        EXPECT_FLOAT_EQ(Popup()->OfflinePopupAwayBar->GetPercentage(), c.bar);
        EXPECT_EQ(Popup()->offlineCoinsText->text(), FinanceMgr::GetCurrencyString(keeper().OfflineCoins));
        EXPECT_EQ(platform.store().GetInt("OfflinetimeDiff"), c.minutes);
        EXPECT_EQ(platform.store().GetFloat("OfflineCoins"), keeper().OfflineCoins);
    }
}

TEST_F(OfflineReturnTest, ClaimingPaysTheReturnOnceAndDoublingPaysItTwice) {
    for (const bool doubled : {false, true}) {
        ClearSave();
        LaunchBakery(false);
        // The amount is planted in the keeper and in the store alike, so the popup opens on a
        // known sum without a time check. 12.5 and 25 are exact as floats, which the exact
        // comparisons below rely on.
        keeper().OfflineCoins = 12.5f;
        platform.store().SetFloat("OfflineCoins", 12.5f);
        shell().ShowOfflinePopup(30, 12.5f);
        EXPECT_EQ(Popup()->DoubleUpText->text(), "Double to 25");
        const float before = wallet().GetCoins();
        doubled ? Popup()->DoubleUp() : Popup()->ClaimOffline();
        EXPECT_EQ(wallet().GetCoins() - before, doubled ? 25 : 12.5f);
        EXPECT_EQ(platform.store().GetFloat("OfflineCoins"), 0);
        EXPECT_FALSE(Popup()) << "closed";
        shell().ClaimOffline();
        EXPECT_EQ(wallet().GetCoins() - before, doubled ? 25 : 12.5f) << "nothing is paid twice";
    }
}

TEST_F(OfflineReturnTest, AnUnclaimedReturnComesBackOnlyWithinAMinuteOfItsStamp) {
    LaunchBakery();
    ComeBackAfter(60 * MINUTE_TICKS);
    const float unclaimed = keeper().OfflineCoins;
    ASSERT_GT(unclaimed, 1);

    // The app closed with the popup open; it comes back 30 seconds after the stamp.
    Launch({Recipe(0)});
    // The stamp already stands at 60 minutes, so this absence is 30 seconds long. It is too short
    // for a return of its own and brings back the stored one with its old length and amount.
    ComeBackAfter(60 * MINUTE_TICKS + 30 * SECOND_TICKS);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->OfflinePopupAwayLengthText->text(), "1 Hrs / 8 Hrs");
    EXPECT_EQ(keeper().OfflineCoins, unclaimed);

    // A longer absence offers its own return in its place.
    Launch({Recipe(0)});
    Station(0).WorkerHired = {true, true, false};
    // This is 66 minutes after LEFT_AT, and the call before moved the stamp to 60 minutes 30
    // seconds. The absence is therefore five and a half minutes, shown as 5m.
    ComeBackAfter(61 * MINUTE_TICKS + 5 * MINUTE_TICKS);
    EXPECT_EQ(Popup()->OfflinePopupAwayLengthText->text(), "5m / 8 Hrs");
    EXPECT_LT(keeper().OfflineCoins, unclaimed);
}

TEST_F(OfflineReturnTest, AnOpenPopupShowsTheNewerReturnThatAClaimPays) {
    LaunchBakery();
    ComeBackAfter(60 * MINUTE_TICKS);
    ComeBackAfter(60 * MINUTE_TICKS + 5 * MINUTE_TICKS);
    EXPECT_EQ(Popup()->OfflinePopupAwayLengthText->text(), "5m / 8 Hrs");
    EXPECT_EQ(Popup()->offlineCoinsText->text(), FinanceMgr::GetCurrencyString(keeper().OfflineCoins));
    EXPECT_EQ(game().scene().FindObjectsOfType<OfflinePopup>().size(), 1u) << "still a single popup";
}

TEST_F(OfflineReturnTest, AClockBehindTheStampChangesNothing) {
    LaunchBakery();
    const int level = Station(0).currentLevel;
    // The earlier time comes first, while the stamp is still at LEFT_AT. The later one then moves
    // the stamp by 59 seconds, too little for a new level or a popup.
    for (const Tick away : {-10 * MINUTE_TICKS, 59 * SECOND_TICKS}) {
        ComeBackAfter(away);
        EXPECT_EQ(Station(0).currentLevel, level);
        EXPECT_FALSE(Popup());
    }
    EXPECT_EQ(keeper().lastTicks, LEFT_AT + 59 * SECOND_TICKS) << "moved on by the later one only";
    ComeBackAfter(-5 * MINUTE_TICKS);
    EXPECT_EQ(Stamp(), LEFT_AT + 59 * SECOND_TICKS) << "the stamp never moves back";
}

// An answer far in the future pays the capped return once and carries the clock forward a
// bounded step only; honest answers that keep coming earlier bring it back, and later
// absences pay again.
TEST_F(OfflineReturnTest, AnAnswerFromTheFarFuturePaysOnceAndTheClockComesBack) {
    // One day more than the 365 of the first case, so that date is taken as it stands while the
    // year 9999 is held at the step.
    constexpr Tick YEAR_STEP = 366 * 24 * 60 * MINUTE_TICKS;
    struct Case {
        const char* date;
        Tick stampAfter;
    };
    const Case cases[] = {
        {"Wed, 22 Dec 2027 09:00:00 GMT", LEFT_AT + 365 * 24 * 60 * MINUTE_TICKS},
        {"Fri, 31 Dec 9999 23:59:59 GMT", LEFT_AT + YEAR_STEP},
    };
    log.Expect("the clock is set back to it");
    for (const Case& c : cases) {
        ClearSave();
        LaunchBakery();
        keeper().ProcessTime(c.date);
        EXPECT_EQ(platform.store().GetInt("OfflinetimeDiff"), 480) << c.date;
        EXPECT_EQ(Stamp(), c.stampAfter) << c.date;

        // The first answer of two hours leaves the stamp in the future, and the second sets it
        // back to two hours. The answer of three hours is then an ordinary absence of 60 minutes.
        ComeBackAfter(2 * 60 * MINUTE_TICKS);
        EXPECT_EQ(Stamp(), c.stampAfter) << "one earlier answer may be a stray one";
        ComeBackAfter(2 * 60 * MINUTE_TICKS);
        EXPECT_EQ(Stamp(), LEFT_AT + 2 * 60 * MINUTE_TICKS) << c.date;
        ComeBackAfter(3 * 60 * MINUTE_TICKS);
        EXPECT_EQ(platform.store().GetInt("OfflinetimeDiff"), 60) << c.date;
    }
}

TEST_F(OfflineReturnTest, AZoneMovedEastLengthensTheAbsence) {
    LaunchBakery();
    // The stamp was taken before the zone moved. Thirty minutes of GMT plus the new offset of 60
    // make 90 minutes of local time.
    platform.clock.SetUtcOffset(60 * MINUTE_TICKS);
    ComeBackAfter(30 * MINUTE_TICKS);
    EXPECT_EQ(Popup()->OfflinePopupAwayLengthText->text(), "1 Hrs 30m / 8 Hrs");
    EXPECT_EQ(Stamp(), LEFT_AT + 90 * MINUTE_TICKS) << "stamps are local time";
}

TEST_F(OfflineReturnTest, TheFirstRunCountsFromTickZeroUpToTheCap) {
    OpenGate();
    // No stamp is written here, so the absence runs from tick 0 to LEFT_AT and is cut to the 480
    // minutes of the cap.
    Launch({Recipe(0)});
    Station(0).WorkerHired = {true, true, false};
    ComeBackAfter(0);
    EXPECT_EQ(platform.store().GetInt("OfflinetimeDiff"), 480);
    EXPECT_EQ(Stamp(), LEFT_AT);
}

TEST_F(OfflineReturnTest, AMalformedDateIsLoggedAndChangesNothing) {
    LaunchBakery();
    log.Expect("is not an HTTP date");
    // The full weekday and the dashed two-digit year differ from the "Wed, 22 Dec 2027 09:00:00
    // GMT" form used above. Read leniently, the date would lie an hour after LEFT_AT and would
    // show as a moved stamp.
    keeper().ProcessTime("Tuesday, 22-Dec-26 10:00:00 GMT");
    EXPECT_EQ(Stamp(), LEFT_AT);
    EXPECT_TRUE(LoadingScreenOpen());
    EXPECT_EQ(Station(0).currentLevel, 1);
}

TEST(SaveMgrSeed, LevelsGemsCoinsAndTheClockInWrapping32BitArithmetic) {
    struct Case {
        int levels;
        std::int32_t gems;
        float coins;
        Tick clock;
        std::uint32_t seed;
    };
    // The seed is levels x gems x whole coins x 100 plus the clock, modulo 2^32. In the first row
    // the clock 0x100000005 leaves 5, so the seed is 2591405. In the third, 2147483647 x 100 is
    // 100 short of a multiple of 2^32, which gives 4294967196.
    const Case cases[] = {
        {3, 7, 1234.9f, 0x100000005, 3u * 7u * 1234u * 100u + 5u},
        {1000, 1000, 1000, 0, 1215752192u}, // 1e11 wraps
        {1, 1, 5e9f, 0, 4294967196u},       // the coins held at 2147483647, times 100, wrapped
        {2, 3, -0.9f, 7, 7u},               // truncated toward zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveMgr::SeedFrom(c.levels, c.gems, c.coins, c.clock), c.seed) << c.levels << " " << c.coins;
    }
}

TEST_F(OfflineReturnTest, EveryTimeCheckReseedsTheGeneratorFromTheSave) {
    // Without workers the two minutes earn nothing, so the coins are still 40.5 when the seed is
    // made.
    LaunchBakery(false);
    wallet().AddGems(9, true);
    wallet().AddCoins(40.5f, true);
    ComeBackAfter(2 * MINUTE_TICKS);
    RandomSource expected(SaveMgr::SeedFrom(book().GetTotalLevels(), 9, 40.5f, LEFT_AT + 2 * MINUTE_TICKS));
    // The first draws agree as long as nothing takes from the generator between the time check and
    // this line.
    EXPECT_EQ(platform.random.NextBits(), expected.NextBits());
}
