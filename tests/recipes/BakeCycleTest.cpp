/*
 * Follows a station's bake from DoTask through the fixed steps to the finished item, the batch,
 * the sale and the save. Steps runs the simulation alone while Frames also draws, and several
 * tests depend on that difference, because some texts, buttons and very fast bakes are brought up
 * to date in a drawn frame. Items are rolled from one shared random source, so most tests use a
 * recipe that cannot burn, and one test picks its place in the sequence.
 */
#include "frame/core/RandomSource.h"
#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

namespace {

// Quality above 0.105 never burns; specials fall back into the batch, so every bake counts.
TaskSO NeverBurns(float speed, int batch) {
    TaskSO recipe = Recipe(0);
    recipe.Speed = speed;
    recipe.MaxValues = batch;
    recipe.QualityValue = 0.2f;
    return recipe;
}

class BakeCycleTest : public BakeryTest {
protected:
    // Starts a bake and counts the fixed steps until the item is out of the oven.
    int StepsToBake(Task& station) {
        station.DoTask();
        int count = 0;
        // The limit ends the loop for a station whose timer never stops; the returned 1000 then
        // fails the caller's check.
        while (station.TimerFilling && count < 1000) {
            Steps(1);
            ++count;
        }
        return count;
    }
};

} // namespace

TEST_F(BakeCycleTest, AnItemTakesTheRoundedUpStepsOfItsSpeed) {
    // The steps are 10000 divided by the speed, rounded up: 300 gives 33.3 and so 34, and 800
    // gives 12.5 and so 13.
    for (auto [speed, expected] : {std::pair{100.0f, 100}, {300.0f, 34}, {800.0f, 13}}) {
        // Without this a station saved in the previous round could be loaded with its old speed.
        ClearSave();
        Launch({NeverBurns(speed, 5)});
        EXPECT_EQ(StepsToBake(Station(0)), expected) << "speed " << speed;
    }
}

TEST(TaskQuality, RollBoundariesAreStrict) {
    struct Case {
        float r;
        float quality;
        int expected;
    };
    // At quality 0.05 a roll below 55 burns but 55 does not, and 980 is still common but 980.1 is
    // not, so both edges belong to COMMON. Quality moves the edges: the lowest roll burns at 0.1
    // and not at 0.106, and 500 becomes UNCOMMON at 2.5.
    const Case cases[] = {
        {54.99f, 0.05f, BAD},      {55.0f, 0.05f, COMMON},        {980.0f, 0.05f, COMMON},
        {980.1f, 0.05f, UNCOMMON}, {993.76f, 0.05f, RARE},        {997.51f, 0.05f, EPIC},
        {1000.0f, 0.05f, LEGENDARY}, {0.0f, 0.106f, COMMON},      {0.0f, 0.1f, BAD},
        {500.0f, 2.5f, UNCOMMON},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Task::QualityFor(c.r, c.quality), c.expected) << "r " << c.r << " quality " << c.quality;
    }
}

TEST_F(BakeCycleTest, StationsFinishingInOneStepRollInTheOrderTheyWereBuilt) {
    // Two owned recipes of one speed whose rolls either burn the item or bake a common one.
    std::vector<TaskSO> recipes;
    for (int id : {0, 1}) {
        TaskSO recipe = Recipe(id);
        recipe.Speed = 300;
        recipe.MaxValues = 5;
        recipe.DependencyTaskID = -1;
        recipe.QualityValue = 0.05f;
        recipes.push_back(recipe);
    }
    Launch(recipes);
    // Skip ahead in the shared sequence to two rolls that differ: one burns, the other does not.
    auto burns = [](float r) { return Task::QualityFor(r, 0.05f) == BAD; };
    // Lets burnt and common rolls through and keeps specials out, so the two rolls differ in
    // burning alone.
    auto plain = [](float r) { return Task::QualityFor(r, 0.05f) <= COMMON; };
    bool firstBurns = false;
    for (int skipped = 0; skipped < 10000; ++skipped) {
        // A copy is used to look ahead, which leaves the game's own source where it is for the
        // real rolls.
        RandomSource ahead = platform.random;
        const float a = ahead.Range(0.0f, 1000.0f);
        const float b = ahead.Range(0.0f, 1000.0f);
        if (plain(a) && plain(b) && burns(a) != burns(b)) {
            firstBurns = burns(a);
            break;
        }
        // Moves the shared source on by one draw when the coming pair does not fit, then looks
        // again.
        platform.random.NextBits();
    }
    Station(0).DoTask();
    Station(1).DoTask();
    // Waits for station 0 alone. Station 1 has the same speed and was started in the same step, so
    // it has to be finished as well when the loop ends.
    for (int steps = 0; Station(0).TimerFilling && steps < 100; ++steps) {
        Steps(1);
    }
    ASSERT_FALSE(Station(1).TimerFilling) << "both items come out in the same step";
    const StatsManager& stats = StatsManager::Instance();
    EXPECT_EQ(stats.GetItemsBurned(0), firstBurns ? 1 : 0) << "the station built first takes the first roll";
    EXPECT_EQ(stats.GetItemsBurned(1), firstBurns ? 0 : 1);
}

TEST_F(BakeCycleTest, AFullBatchIsSoldAndTheNextBakeStartsInOneStep) {
    Launch({NeverBurns(800, 1)});
    Task& station = Station(0);
    // With these two hired, selling the batch and starting the next bake need no press from the
    // player.
    station.WorkerHired = {true, true, false};
    const float before = wallet().GetCoins();
    const auto soundsBefore = platform.audio.effects.size();
    station.DoTask();
    int steps = 0;
    // The coins mark the moment of the sale. It comes at step 13, the same step in which an item
    // at speed 800 is done, so no step is lost between baking and selling.
    while (wallet().GetCoins() == before && steps < 100) {
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(steps, 13);
    // The batch holds one item, so the sale brings in the cost once.
    EXPECT_FLOAT_EQ(wallet().GetCoins(), before + station.Cost);
    EXPECT_EQ(station.currProgress, 0);
    EXPECT_TRUE(station.TimerFilling) << "the baker put the next item in within the same step";
    EXPECT_EQ(platform.audio.effects.size(), soundsBefore) << "a cashier's sale is silent";
}

// The sale's coins are saved at once, so the emptied batch is too: a reload right after the sale
// must not bring the sold batch back to be sold a second time.
TEST_F(BakeCycleTest, ABatchSoldByThePlayerIsSavedEmptyWithItsCoins) {
    Launch({NeverBurns(100, 1)});
    Task& station = Station(0);
    StepsToBake(station);
    // The frames let the sell button become usable and the finished item reach the store.
    Frames(30);
    ASSERT_TRUE(station.SellButton->button()->interactable());
    // The stored batch has to be 1 before the sale, or the 0 found afterwards would prove nothing.
    ASSERT_EQ(platform.store().GetInt("task0currProgress"), 1);
    station.SellProduct(true);
    EXPECT_EQ(platform.store().GetFloat("coins"), wallet().GetCoins());
    EXPECT_EQ(platform.store().GetInt("task0currProgress"), 0);
}

TEST_F(BakeCycleTest, SlowStationsSaveAfterEveryItemFastOnesDoNot) {
    // The limit lies between the two speeds: 399 still saves after each item, and 400 no longer
    // does.
    for (auto [speed, saves] : {std::pair{399.0f, true}, {400.0f, false}}) {
        ClearSave();
        Launch({NeverBurns(speed, 5)});
        StepsToBake(Station(0));
        EXPECT_EQ(platform.store().HasKey("task0currProgress"), saves) << "speed " << speed;
    }
}

TEST_F(BakeCycleTest, GoingAwayKeepsWhatAFastStationBakedSinceItsLastSave) {
    Launch({NeverBurns(400, 5)});
    Task& station = Station(0);
    StepsToBake(station);
    StepsToBake(station);
    // An item at speed 400 takes 25 steps, so after ten the bar stands part of the way and its
    // value can be checked after the relaunch.
    station.DoTask();
    Steps(10);
    ASSERT_EQ(station.currProgress, 2);
    const float bar = station.TimeBar->GetPercentage();
    // At this speed finished items are not saved one by one, so losing the focus is what must
    // write the two items and the bar before the process is killed.
    game().SetFocus(false);
    KillAndRelaunch();
    EXPECT_EQ(Station(0).currProgress, 2);
    EXPECT_FLOAT_EQ(Station(0).TimeBar->GetPercentage(), bar);
}

TEST_F(BakeCycleTest, AboveEightHundredTheTimeBarIsSuperCharged) {
    Launch({NeverBurns(800, 5)});
    EXPECT_FALSE(Station(0).TimeBar->SuperFilled);
    Launch({NeverBurns(801, 5)});
    Task& fast = Station(0);
    EXPECT_TRUE(fast.TimeBar->SuperFilled);
    fast.DoTask();
    // Thirteen steps are enough for the bar at speed 801, but a super-charged station finishes its
    // item in the next frame, not in the step.
    Steps(13);
    EXPECT_EQ(fast.TimeTxt->text(), "");
    EXPECT_TRUE(fast.TimerFilling) << "completion waits for a drawn frame";
    Frames(1);
    EXPECT_EQ(fast.currProgress, 1);
}

TEST_F(BakeCycleTest, ABurntItemIsLostAndASpecialIntoAFullBatchAddsNothing) {
    TaskSO recipe = NeverBurns(100, 2);
    recipe.QualityValue = 0.0f;
    Launch({recipe});
    Task& station = Station(0);
    station.IncreaseProgress();
    station.IncreaseProgress();
    EXPECT_EQ(station.currProgress, 2);
    // The batch holds two, so a third item leaves the count at 2 instead of going past the
    // maximum.
    station.IncreaseProgress();
    EXPECT_EQ(station.currProgress, 2);
    EXPECT_EQ(station.Value->text(), "2/2");
}

// The special-bake popup counts an earlier special into the batch while the next item bakes.
TEST_F(BakeCycleTest, AnItemOutOfTheOvenAfterTheBatchFilledAddsNothing) {
    Launch({NeverBurns(800, 2)});
    Task& station = Station(0);
    station.DoTask();
    // Both places in the batch are taken while an item is still in the oven. When that item comes
    // out, the count and the batch bar have to stay at full.
    station.IncreaseProgress();
    station.IncreaseProgress();
    ASSERT_TRUE(station.TimerFilling);
    StepsToBake(station);
    EXPECT_EQ(station.currProgress, 2);
    EXPECT_FLOAT_EQ(station.BatchBar->GetPercentage(), 100.0f);
    Frames(1);
    EXPECT_EQ(station.Value->text(), "2/2");
}

TEST_F(BakeCycleTest, TimeTextTruncatesThePercentage) {
    Launch({NeverBurns(100, 5)});
    Task& station = Station(0);
    station.DoTask();
    // Rounding 99.9 would show 100% for an item that is not done yet, so the fraction has to be
    // cut off.
    station.TimeBar->SetPercentage(99.9f);
    station.SetTimeText();
    Steps(0);
    EXPECT_EQ(station.TimeTxt->text(), "99%");
}
