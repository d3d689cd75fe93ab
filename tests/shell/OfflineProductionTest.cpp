#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/core/RandomSource.h"
#include "inventory/InventoryMgr.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "tests/support/BakeryTest.h"

#include <cmath>

namespace {

constexpr Tick LEFT_AT = 639335268000000000; // a moment on the game clock when the player left

// The station of the worked example: speed 100, price 0.25, a batch of 10 that grows by 2.
TaskSO Bakery() {
    TaskSO recipe = Recipe(0);
    recipe.MaxValues = 10;
    recipe.LvlUpBatchIncrease = 2;
    return recipe;
}

TaskSO GiftBakery(int id) {
    TaskSO recipe = Bakery();
    recipe.id = id;
    recipe.SortID = id;
    recipe.Name = "Gift" + std::to_string(id);
    recipe.group = TaskGroup::GIFT;
    recipe.GiftChance = 10;
    return recipe;
}

// How many numbers the generator drew to get from `before` to `after`.
int DrawsBetween(RandomSource before, RandomSource after) {
    const std::uint32_t next[2] = {after.NextBits(), after.NextBits()};
    for (int draws = 0; draws < 1000000; ++draws) {
        RandomSource probe = before;
        if (probe.NextBits() == next[0] && probe.NextBits() == next[1]) {
            return draws;
        }
        before.NextBits();
    }
    return -1;
}

class OfflineProductionTest : public BakeryTest {
protected:
    Task& Staffed(Task& station, bool baker, bool cashier) {
        station.WorkerHired = {baker, cashier, false};
        return station;
    }

    // The one bake that completes at the end of a pass grades as `quality`.
    void NextRollIs(int quality, float qualityValue = 0.05f) {
        for (std::uint32_t seed = 1;; ++seed) {
            RandomSource probe(seed);
            if (Task::QualityFor(probe.Range(0.0f, 1000.0f), qualityValue) == quality) {
                platform.random.InitState(seed);
                return;
            }
        }
    }

    float Away(Task& station, std::int64_t minutes) { return book().CalculateOfflineCommon(station, minutes, LEFT_AT); }
};

} // namespace

TEST_F(OfflineProductionTest, AnHourOfAStaffedStationGainsLevelsAndSellsItsWholeBatches) {
    struct Case {
        const char* what;
        std::int64_t boostMinutesLeft;
        int cap;
        float production;
        int level;
        int batchSize;
        float levelBar;
        int batchAfter;
        float coins;
    };
    const Case cases[] = {
        // Needs 20, 24, 28 and 32 items: 771 of 875 are left at the cap, 771 mod 18 in the batch.
        {"the worked hour", 0, 5, 875.6757f, 5, 18, 0, 15, 217},
        // The boost counts its whole remainder and the batch a second time: +112.5 before halving.
        {"with 30 boost minutes left", 30, 5, 931.9257f, 5, 18, 0, 17, 232},
        // A boost ending in the year 9999 counts as a full one (30 minutes at boost level 1).
        {"with a boost far past its length", 4000000000, 5, 931.9257f, 5, 18, 0, 17, 232},
        // The gain reaching level 6 grows the batch too; 96 of the 130 level 13 needs are left.
        {"under a cap of 15", 0, 15, 875.6757f, 13, 20, 96.0f / 130.0f * 100.0f, 16, 217},
    };
    for (const Case& c : cases) {
        ClearSave();
        Launch({Bakery()});
        shell().MaxLevel = c.cap;
        Task& station = Staffed(Station(0), true, true);
        const Tick boostEnd = c.boostMinutesLeft > 0 ? LEFT_AT + c.boostMinutesLeft * MINUTE_TICKS : 0;
        station.BoostEndTime = boostEnd;
        EXPECT_FLOAT_EQ(TaskMgr::OfflineProduction(station, 60, LEFT_AT), c.production) << c.what;
        NextRollIs(BAD);

        EXPECT_EQ(Away(station, 60), c.coins) << c.what << ": the batches of 10, counted before the level-ups";
        EXPECT_EQ(station.currentLevel, c.level) << c.what;
        EXPECT_EQ(station.upgradePoints, c.level - 1) << c.what;
        EXPECT_EQ(station.MaxValues, c.batchSize) << c.what;
        EXPECT_FLOAT_EQ(station.LVLBar->GetPercentage(), c.levelBar) << c.what;
        EXPECT_EQ(station.currProgress, c.batchAfter) << c.what;
        EXPECT_EQ(station.BoostEndTime, boostEnd) << c.what << ": a boost is neither ended nor extended";
    }
}

TEST_F(OfflineProductionTest, AStationAtItsCapSellsButGainsNoLevel) {
    Launch({Bakery()});
    Task& station = Staffed(Station(0), true, true);
    station.currentLevel = 5;
    station.LVLBar->SetPercentage(40);
    NextRollIs(BAD);

    EXPECT_EQ(Away(station, 60), 217);
    EXPECT_EQ(station.currentLevel, 5);
    EXPECT_EQ(station.upgradePoints, 0);
    EXPECT_EQ(station.MaxValues, 10);
    EXPECT_EQ(station.LVLBar->GetPercentage(), 0);
    // 875 made and 40 % of a 25-item level: 885, of which 5 are left in the batch.
    EXPECT_EQ(station.currProgress, 5);
}

TEST_F(OfflineProductionTest, ABakerAloneFillsTheBatchAndLeavesItToBeSold) {
    TaskSO slow = Bakery();
    slow.Speed = 50;
    Launch({slow});
    Task& station = Staffed(Station(0), true, false);
    ASSERT_LT(TaskMgr::OfflineProduction(station, 1, LEFT_AT), 10.0f);
    EXPECT_EQ(Away(station, 1), 0);
    EXPECT_EQ(station.currProgress, 7) << "7.3 items made in a minute";
    EXPECT_FALSE(station.SellButton->button()->interactable());

    EXPECT_EQ(Away(station, 60), 0) << "nobody sells";
    EXPECT_EQ(station.currProgress, 10);
    EXPECT_EQ(station.currentLevel, 1);
    EXPECT_FALSE(station.TimerFilling);
    EXPECT_TRUE(station.SellButton->button()->interactable());
    EXPECT_FALSE(station.GoButton->button()->interactable());
}

TEST_F(OfflineProductionTest, WithoutABakerOnlyTheBakeInTheOvenGoesOn) {
    TaskSO slow = Bakery();
    slow.Speed = 5;
    Launch({slow});
    Task& station = Station(0);
    EXPECT_EQ(Away(station, 60), 0);
    EXPECT_EQ(station.currProgress, 0) << "nothing was baking";
    EXPECT_EQ(station.TimeBar->GetPercentage(), 0);

    station.TimerFilling = true;
    Away(station, 1);
    EXPECT_NEAR(station.TimeBar->GetPercentage(), 7.297f, 0.001f) << "0.73 of an item, over a batch of 10";
    EXPECT_TRUE(station.TimerFilling);

    NextRollIs(COMMON);
    Away(station, 60);
    EXPECT_FALSE(station.TimerFilling) << "the bake completed";
    EXPECT_EQ(station.currProgress, 1);
}

TEST_F(OfflineProductionTest, SpecialsAreRolledOnlyForABeltWithATrayOption) {
    struct Case {
        const char* what;
        bool gift;
        bool belt;
        bool trayOption;
        bool rolls;
    };
    const Case cases[] = {
        {"belt and a TRAY option", false, true, true, true},
        {"belt, no TRAY option", false, true, false, false},
        {"a TRAY option, no belt", false, false, true, false},
        {"a gift recipe rolls too", true, true, true, true},
    };
    for (const Case& c : cases) {
        ClearSave();
        Launch({Bakery()}, {GiftBakery(1)});
        Task& station = Staffed(c.gift ? Gift(0) : Station(0), true, true);
        station.distributorHired = c.belt;
        station.taskSettings = {BATCH, c.trayOption ? TRAY : BATCH, ASK, BATCH};
        const RandomSource before = platform.random;
        Away(station, 60);
        const int draws = DrawsBetween(before, platform.random);
        if (c.rolls) {
            // The 876 rolls are drawn as counts: a number per 32 of them and a few per boundary.
            EXPECT_GT(draws, 1) << c.what;
            EXPECT_LT(draws, 876 / 4) << c.what;
        } else {
            EXPECT_EQ(draws, 1) << c.what << ": only the bake completed at the end";
        }
    }
}

TEST_F(OfflineProductionTest, EveryRareOfTheRollsReachesItsTray) {
    // At a quality of 4, 30 percent of the rolls are RARE; the other specials stay out of the trays.
    Launch({Bakery()});
    Task& station = Staffed(Station(0), true, true);
    station.QualityValue = 4.0f;
    station.distributorHired = true;
    station.taskSettings = {BATCH, TRAY, BATCH, BATCH};
    Away(station, 60);
    const int onTray = InventoryMgr::Instance().GetCount("Recipe0", RARE);
    EXPECT_NEAR(onTray, 876 * 0.3, 5 * std::sqrt(876 * 0.3 * 0.7));
    EXPECT_EQ(InventoryMgr::Instance().GetCount("Recipe0", UNCOMMON), 0);
}

TEST_F(OfflineProductionTest, TheReturnAddsUpEveryStationOfTheThreeKinds) {
    Launch({Bakery()}, {GiftBakery(1)});
    Staffed(Station(0), true, true);
    Staffed(Gift(0), true, true);
    // The gift recipe is at its cap of 1 from the start: 217 coins, like the station at its cap.
    EXPECT_EQ(book().ProcessTimeAway(60, LEFT_AT), 217 + 217);
}
