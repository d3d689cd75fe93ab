/*
 * Checks the arithmetic of a display sale: what a placed dessert pays, when it pays gems, how long
 * it takes to sell and how the time left is shown. Random results are drawn many times over and
 * judged by their extremes, which have to stay inside the computed bounds and come close to them.
 * Tests on a case repeat Assign and Remove(false), which frees the case for the next draw. GemsFor
 * and SellingTicks are called directly and need no running game.
 */
#include "frame/view/Filler.h"
#include "frame/core/RandomSource.h"
#include "frame/view/Text.h"
#include "shell/GameMgr.h"
#include "tests/inventory/InventoryFixture.h"

#include <algorithm>
#include <limits>

namespace {

class DisplaySaleTest : public InventoryTest {
protected:
    // A Tart recipe bought case 0 and a stack of `count` on the trays.
    InventoryItem& TartOnTray(int quality, int count = 1, float cost = 4, float displayMultiplier = 1) {
        TaskSO tart = Dessert(0, "Tart", cost);
        tart.DisplayMultiplier = displayMultiplier;
        Launch({tart});
        BuyCases(1);
        return *Stack("Tart", quality, count);
    }

    // Starts inside out, with low above high, so the first Add sets both ends. lowest() is needed
    // for `high`, because min() of a float is a tiny positive number.
    struct Range {
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        void Add(float value) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    };
};

} // namespace

TEST_F(DisplaySaleTest, ARareTwentyFourCoinDessertPaysNineHundredTo1260CoinsNeverGems) {
    InventoryItem& tart = TartOnTray(RARE);
    // The recipe's cost of 4 has become 24 at RARE quality, and the reward is worked out from this
    // 24.
    ASSERT_FLOAT_EQ(tart.Cost, 24);
    Display& counter = Case(0);
    ASSERT_FLOAT_EQ(counter.rewardMultiplier, 7.5f);
    Range coins;
    for (int placing = 0; placing < 300; ++placing) {
        ASSERT_TRUE(counter.Assign(tart));
        EXPECT_EQ(counter.GemRewards, 0);
        coins.Add(counter.CoinRewards);
        counter.Remove(false);
    }
    // a = 7.5 x 24 x (1 + 1) = 360; the draw is 2 x 1.25 a to 2 x 1.75 a.
    EXPECT_GE(coins.low, 900);
    EXPECT_LE(coins.high, 1260);
    // The draws must also reach the ends. If they are even over the 360 coins, the chance that 300
    // of them all miss the lowest 10 is about 1 in 5000.
    EXPECT_LT(coins.low, 910);
    EXPECT_GT(coins.high, 1250);
}

TEST(DisplayGems, TheRollTheThresholdAndTheCoinsDecideTheGems) {
    struct Row {
        int quality;
        float coins;
        int r;
        int fewest, most;
    };
    // `r` is the roll and must be under a limit set by the quality: legendary pays at 74 but not
    // at 75, uncommon at 9 but not at 10. Too few coins give nothing even at roll 0, as for the
    // epic 1750, and common never pays here.
    const Row rows[] = {
        // n = 21000 div 1050 = 20: from trunc(20 / 1.5) = 13 to 20.
        {LEGENDARY, 21000, 74, 13, 20}, {LEGENDARY, 21000, 75, 0, 0}, {RARE, 1260, 0, 0, 0},
        {EPIC, 1750, 0, 0, 0},          {EPIC, 3600, 49, 1, 2},       {UNCOMMON, 2600, 9, 1, 1},
        {UNCOMMON, 2600, 10, 0, 0},     {COMMON, 1e6f, 0, 0, 0},
    };
    // The fixed seed gives the same draws on each run.
    RandomSource random(7);
    for (const Row& c : rows) {
        int fewest = std::numeric_limits<int>::max();
        int most = std::numeric_limits<int>::min();
        for (int draw = 0; draw < 400; ++draw) {
            const int gems = Display::GemsFor(c.coins, c.quality, c.r, random);
            fewest = std::min(fewest, gems);
            most = std::max(most, gems);
        }
        // Equality rather than a bound: the 400 draws have to hit both ends, such as 13 and 20 in
        // the first row.
        EXPECT_EQ(fewest, c.fewest) << c.quality << " " << c.coins << " r " << c.r;
        EXPECT_EQ(most, c.most) << c.quality << " " << c.coins << " r " << c.r;
    }
}

TEST_F(DisplaySaleTest, GemsOfOneSaleAreCappedAtTwentyFivePerLevelOfTheCap) {
    // a = 7.5 x 100000 x 2: millions of coins, thousands of gems before the cap.
    InventoryItem& legendary = TartOnTray(LEGENDARY, 1, 4000);
    Display& counter = Case(0);
    int gemSales = 0;
    for (int placing = 0; placing < 40; ++placing) {
        ASSERT_TRUE(counter.Assign(legendary));
        if (counter.GemRewards > 0) {
            ++gemSales;
            // The cap is 25 x 5 = 125, and the uncapped amount is so far above it that each gem
            // sale pays exactly this.
            EXPECT_EQ(counter.GemRewards, 125) << "MaxLevel 5";
            EXPECT_EQ(counter.CoinRewards, 0);
            EXPECT_EQ(counter.preRewardText->text(), "125");
            EXPECT_TRUE(Shown(counter.prerewardGem));
            EXPECT_FALSE(Shown(counter.prerewardCoin));
        } else {
            EXPECT_GT(counter.CoinRewards, 0);
        }
        counter.Remove(false);
    }
    // About 30 of the 40 placings should pay gems, so more than 15 leaves a wide margin.
    EXPECT_GT(gemSales, 15) << "three in four legendary sales pay gems";
}

TEST(DisplaySellingTime, TheQualitysBaseScaledBySortIdGroupAndSpeedInSinglePrecision) {
    struct Row {
        int quality;
        int sortId;
        float displayMultiplier;
        TaskGroup group;
        float speed;
        Tick expected;
    };
    // Floats near 3.5 billion are 256 apart, so 3525000000 is held as 3524999936. GIFT takes 0.75
    // of that and HALLOWEEN and WINTER half. COMMON has no base time, which leaves the
    // multiplier's own share visible: 8 x 0.25 = 2 ticks.
    const Row rows[] = {
        {UNCOMMON, 0, 0, TaskGroup::BASIC, 1, 3524999936},
        {UNCOMMON, 0, 0, TaskGroup::GIFT, 1, 2643749952},
        {UNCOMMON, 0, 0, TaskGroup::HALLOWEEN, 1, 1762499968},
        {UNCOMMON, 0, 0, TaskGroup::WINTER, 1, 1762499968},
        // A quarter tick per unit of the multiplier is lost at this size.
        {UNCOMMON, 0, 4, TaskGroup::BASIC, 1, 3524999936},
        {RARE, 0, 0, TaskGroup::BASIC, 1, 7049999872},
        {EPIC, 0, 0, TaskGroup::BASIC, 1, 14099999744},
        {LEGENDARY, 0, 0, TaskGroup::BASIC, 1, 21149997056},
        {LEGENDARY, 2, 2, TaskGroup::BASIC, 1.5f, 18299998208},
        {COMMON, 0, 8, TaskGroup::BASIC, 1, 2},
    };
    for (const Row& c : rows) {
        TaskSO recipe;
        recipe.SortID = c.sortId;
        recipe.DisplayMultiplier = c.displayMultiplier;
        recipe.group = c.group;
        EXPECT_EQ(Display::SellingTicks(recipe, c.quality, c.speed), c.expected)
            << "quality " << c.quality << " group " << static_cast<int>(c.group);
    }
}

TEST_F(DisplaySaleTest, AnUncommonDessertSellsFourPointSevenToSevenMinutesAfterPlacing) {
    InventoryItem& tart = TartOnTray(UNCOMMON, 1, 4, 0);
    Display& counter = Case(0);
    Clock().Set(5 * MINUTE_TICKS);
    const Tick t = 3524999936;
    Range minutes;
    for (int placing = 0; placing < 300; ++placing) {
        ASSERT_TRUE(counter.Assign(tart));
        EXPECT_EQ(counter.StartTimeAsTicks, 5 * MINUTE_TICKS);
        const Tick duration = counter.sellTimeAsTicks - counter.StartTimeAsTicks;
        // The duration is drawn between 0.8 and 1.2 of `t`. The 512 ticks allow for two float
        // steps of 256.
        EXPECT_GE(duration, t * 8 / 10 - 512);
        EXPECT_LE(duration, t * 12 / 10 + 512);
        minutes.Add(static_cast<float>(duration) / MINUTE_TICKS);
        counter.Remove(false);
    }
    // `t` is about 5.875 minutes, so the ends lie at 4.7 and 7.05; the draws must come within 0.1
    // of both.
    EXPECT_LT(minutes.low, 4.8f);
    EXPECT_GT(minutes.high, 6.95f);
}

TEST_F(DisplaySaleTest, TheTimeLeftReadsInSecondsMinutesOrHoursAndTheBarShowsTheShareGone) {
    InventoryItem& tart = TartOnTray(RARE);
    Display& counter = Case(0);
    ASSERT_TRUE(counter.Assign(tart));
    const Tick now = Clock().LocalNow();
    struct Row {
        Tick left;
        const char* text;
    };
    // Exactly 60 minutes already reads in hours, while one tick less reads "59m 59s": parts of a
    // second are dropped, not rounded up.
    const Row rows[] = {
        {59 * SECOND_TICKS, "59s"},         {12 * MINUTE_TICKS + 5 * SECOND_TICKS, "12m 5s"},
        {61 * MINUTE_TICKS, "1Hrs 1m"},     {60 * MINUTE_TICKS, "1Hrs 0m"},
        {60 * MINUTE_TICKS - 1, "59m 59s"},
    };
    for (const Row& c : rows) {
        counter.sellTimeAsTicks = now + c.left;
        counter.PrintTime();
        EXPECT_EQ(counter.currText->text(), c.text);
    }
    // Three of four minutes have gone, so the bar stands at 75.
    counter.StartTimeAsTicks = now - 3 * MINUTE_TICKS;
    counter.sellTimeAsTicks = now + MINUTE_TICKS;
    counter.PrintTime();
    EXPECT_FLOAT_EQ(counter.timeBar->GetPercentage(), 75);
}
