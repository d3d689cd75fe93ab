/*
 * Drives the timed gift through a running game and checks what a claim pays, what it saves and
 * when the next gift is ready. A test prepares the save if it needs one, launches at NOW, then
 * moves the clock by hand and runs a step so that the panels catch up. Claims go through the ready
 * panel's button, or straight through GiftVideoWatched where the wait doesn't matter, and the gift
 * shows as a GiftUnboxing box under GiftCanvas. The claim moment and the count of gifts claimed
 * must be in the save before the launch that is to use them.
 */
#include "frame/view/Filler.h"
#include "gifts/GiftUnboxing.h"
#include "shell/GameMgr.h"
#include "tests/inventory/InventoryFixture.h"

#include <limits>
#include <optional>
#include <string>

namespace {

constexpr Tick INTERVAL = InventoryMgr::HOURLY_INTERVAL;
// A local now far from the clock's zero, as a device's is.
constexpr Tick NOW = 638000000000000000;
const std::string KEY = "TimeOfLastHourlyTicks";
const std::string WATCHED = "StatsMan_hourlyVideosWatched";

class HourlyGiftTest : public InventoryTest {
protected:
    // The clock is set before Launch because the start-up code already compares the saved moment
    // with it. The step afterwards refreshes the panels that Ready and Countdown read.
    void LaunchAt(Tick now) {
        platform.clock.Set(now);
        Launch({Dessert(0, "Tart")});
        Steps(1);
    }
    // Both panels must agree: with both shown, or neither, the gift doesn't count as ready.
    bool Ready() { return Shown(inventory().HourlyAvailable) && !Shown(inventory().HourlyWaiting); }
    bool Dot() { return Shown(inventory().GiftNotifRedDot); }
    std::string Countdown() { return inventory().HourlyTimeText->text(); }
    GiftUnboxing* OpenBox() {
        // The newest box is the last child. An empty canvas gives null, which the tests use to
        // assert that a box opened.
        const auto& boxes = inventory().GiftCanvas->children();
        return boxes.empty() ? nullptr : boxes.back()->GetBehaviour<GiftUnboxing>();
    }
    // Presses the ready panel's claim button and returns the gift box it opened.
    GiftUnboxing* Claim() {
        GameObject* button = inventory().HourlyAvailable->FindDescendant("ClaimButton");
        // A missing or refused button is reported but doesn't end the test, and the box returned
        // may then be one opened earlier.
        EXPECT_TRUE(button && button->button()->Press());
        return OpenBox();
    }
    // Closes the open gift box and lets the frame remove it.
    void CloseBox() {
        ASSERT_NE(OpenBox(), nullptr);
        OpenBox()->Continue();
        Frames(1);
    }
};

TEST_F(HourlyGiftTest, ANewGameIsReadyAndItsFirstClaimPaysGemsAndStartsTheWait) {
    LaunchAt(NOW);
    EXPECT_FALSE(Store().HasKey(KEY)) << "no clock stamp yet: nothing to reset";
    EXPECT_TRUE(Ready());
    EXPECT_TRUE(Dot());

    GiftUnboxing* box = Claim();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, HOURLY);
    EXPECT_EQ(box->coinsGained, 0);
    EXPECT_GE(box->gemsGained, 1);
    EXPECT_LE(box->gemsGained, 4);
    EXPECT_EQ(wallet().GetGems(), box->gemsGained) << "paid before the box shows it";
    EXPECT_EQ(Store().GetTicks(KEY), NOW);
    EXPECT_EQ(Store().GetInt(WATCHED), 1);
    EXPECT_FALSE(Dot());
    // The dot goes out within the claim itself, but the panels are checked only after a step has
    // refreshed them.
    Steps(1);
    EXPECT_FALSE(Ready());

    // Closing the box changes nothing; the wait survives a relaunch and ends at exactly 10 minutes.
    const int gems = wallet().GetGems();
    CloseBox();
    EXPECT_EQ(wallet().GetGems(), gems);
    Relaunch();
    // One tick short of the interval is still waiting, and the exact interval is ready, so the
    // elapsed time is compared with "at least".
    Clock().Set(NOW + INTERVAL - 1);
    Steps(1);
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(Dot());
    Clock().Set(NOW + INTERVAL);
    Steps(1);
    EXPECT_TRUE(Ready());
    EXPECT_TRUE(Dot());
}

TEST_F(HourlyGiftTest, TheCountdownShowsMinutesAndSecondsThenSecondsAlone) {
    struct Case {
        Tick elapsed;
        const char* text;
        float percent;
    };
    // The wait is 600 seconds. 30 elapsed leave 570, shown as 9m 30s at 30 / 600 = 5 percent; 555
    // elapsed leave 45 at 92.5 percent, with the minutes dropped.
    const Case cases[] = {
        {30 * SECOND_TICKS, "9m 30s", 5},
        {9 * MINUTE_TICKS + 15 * SECOND_TICKS, "45s", 92.5f},
        {INTERVAL - SECOND_TICKS, "1s", 99.8333f},
    };
    platform.store().SetTicks(KEY, NOW);
    LaunchAt(NOW);
    for (const Case& c : cases) {
        Clock().Set(NOW + c.elapsed);
        Steps(1);
        EXPECT_FALSE(Ready()) << c.text;
        EXPECT_EQ(Countdown(), c.text);
        EXPECT_NEAR(inventory().HourlyTimeBar->GetPercentage(), c.percent, 0.01f) << c.text;
    }
}

TEST_F(HourlyGiftTest, TheFirstGiftIsAlwaysGems) {
    // If a first gift could be coins about half the time, as later ones are, 40 tries would miss
    // it with a chance of only about 1 in 2^40.
    for (int claim = 0; claim < 40; ++claim) {
        // The count of gifts claimed is read at start: each claim here is a first one.
        ClearSave();
        LaunchAt(NOW);
        inventory().GiftVideoWatched();
        ASSERT_NE(OpenBox(), nullptr);
        EXPECT_EQ(OpenBox()->coinsGained, 0) << "claim " << claim;
        EXPECT_GE(OpenBox()->gemsGained, 1);
        CloseBox();
    }
}

TEST_F(HourlyGiftTest, LaterGiftsPayCoinsByLevelsAndSalesOrAFewGems) {
    // One gift already claimed, written before the launch that reads the count, takes the
    // first-gift rule out of play.
    platform.store().SetInt(WATCHED, 1);
    LaunchAt(NOW);
    Station(0).Purchased = true;
    Station(0).currentLevel = 20;
    shell().TimesPrestiged = 1;
    int coinGifts = 0;
    // Both starting values lie outside the accepted range, so a run without any coin gift fails
    // the checks after the loop.
    int lowest = 1000;
    int highest = 0;
    for (int claim = 0; claim < 200; ++claim) {
        const float coinsBefore = wallet().GetCoins();
        const int gemsBefore = wallet().GetGems();
        inventory().GiftVideoWatched();
        // The reference is good only until CloseBox at the end of the pass, so every check on the
        // box comes before that.
        const GiftUnboxing& box = *OpenBox();
        if (box.coinsGained > 0) {
            ++coinGifts;
            lowest = std::min(lowest, box.coinsGained);
            highest = std::max(highest, box.coinsGained);
            EXPECT_EQ(box.gemsGained, 0);
        } else {
            EXPECT_GE(box.gemsGained, 1);
            EXPECT_LE(box.gemsGained, 5);
        }
        EXPECT_FLOAT_EQ(wallet().GetCoins() - coinsBefore, static_cast<float>(box.coinsGained));
        EXPECT_EQ(wallet().GetGems() - gemsBefore, box.gemsGained);
        CloseBox();
    }
    // For 200 even draws the mean is 100 and the standard deviation about 7, so limits 40 away
    // leave chance more than five deviations of room.
    EXPECT_GT(coinGifts, 60) << "coins come about half the time";
    EXPECT_LT(coinGifts, 140);
    EXPECT_GE(lowest, 82);
    EXPECT_LE(highest, 204);
    EXPECT_LT(lowest, 100) << "the draw spans the whole range";
    EXPECT_GT(highest, 185);
}

TEST_F(HourlyGiftTest, AClaimWhileAGiftBoxIsOpenGrantsNothing) {
    LaunchAt(NOW);
    Claim();
    Clock().Set(NOW + INTERVAL);
    Steps(1);
    ASSERT_TRUE(Ready());
    const int gems = wallet().GetGems();
    // The first box was never closed, so the press opens nothing and OpenBox finds the old box
    // again.
    Claim();
    EXPECT_EQ(inventory().GiftCanvas->children().size(), 1u) << "no second box";
    EXPECT_EQ(wallet().GetGems(), gems);
    EXPECT_EQ(Store().GetTicks(KEY), NOW) << "the claim moment is unchanged";
    EXPECT_EQ(Store().GetInt(WATCHED), 1);
    EXPECT_FALSE(Dot()) << "the claim hid the dot";
    Steps(1);
    EXPECT_TRUE(Dot()) << "the gift is still ready, so the dot comes back";
}

TEST_F(HourlyGiftTest, TheDotStaysForAReadyFreeSpinOnceTheStoreWasSold) {
    struct Case {
        int timesPrestiged;
        bool dotAfterClaim;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        ClearSave();
        LaunchAt(NOW);
        // Set between launch and claim: the dot is read right after the claim with no step
        // between, so the claim itself has to weigh the free spin.
        shell().TimesPrestiged = c.timesPrestiged;
        Claim();
        EXPECT_EQ(Dot(), c.dotAfterClaim) << "sold " << c.timesPrestiged << " times";
    }
}

TEST_F(HourlyGiftTest, AMissingOrLaterClaimMomentIsResetAndWritten) {
    struct Case {
        const char* what;
        bool stamped;
        std::optional<Tick> saved;
        std::optional<Tick> expected;
        bool ready;
    };
    // An empty optional stands for a key that isn't in the save. A clock stamp without a claim
    // moment backdates it by a full interval, so the gift is ready at once; a moment 3 minutes
    // ahead is pulled back to NOW and the wait starts over.
    const Case cases[] = {
        {"a bakery from before the first claim", true, std::nullopt, NOW - INTERVAL, true},
        {"a device clock set back", false, NOW + 3 * MINUTE_TICKS, NOW, false},
        {"no clock stamp yet", false, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        ClearSave();
        if (c.stamped) {
            platform.store().SetTicks("timeTick", NOW);
        }
        if (c.saved) {
            platform.store().SetTicks(KEY, *c.saved);
        }
        LaunchAt(NOW);
        EXPECT_EQ(Store().GetTicks(KEY), c.expected) << c.what;
        EXPECT_EQ(Ready(), c.ready) << c.what;
        if (!c.ready) {
            EXPECT_EQ(Countdown(), "9m 0s") << c.what;
        }
    }
}

TEST_F(HourlyGiftTest, ASavedMomentThatIsNoTickCountLeavesTheGiftReady) {
    platform.store().SetString(KEY, "soon");
    log.Expect("TimeOfLastHourlyTicks");
    LaunchAt(NOW);
    EXPECT_TRUE(Ready());
    // The smallest tick makes a plain now - saved overflow: 638000000000000000 plus about 9.22e18
    // is past the largest 64-bit value, and a wrapped negative result would look like a moment in
    // the future.
    platform.store().SetTicks(KEY, std::numeric_limits<Tick>::min());
    Relaunch();
    Clock().Set(NOW);
    Steps(1);
    EXPECT_TRUE(Ready()) << "a moment long ago, however long, is simply long ago";
}

} // namespace
