/*
 * Checks the game's lifetime counters in three places that must agree: the getters of
 * StatsManager, the keys in the store and the texts of the statistics panel. Tests that need an
 * earlier save put it into the platform's store before the launch, because the counters are loaded
 * from there. Most then launch two regular recipes and one gift, raise counters through
 * StatsManager or through the game itself, and read them back, in some cases after a relaunch. Bad
 * input and bad saved values are covered as well: they must neither overflow a counter nor create
 * a key.
 */
#include "frame/store/KeyValueStore.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <climits>
#include <functional>
#include <limits>

namespace {

class StatsManagerTest : public BakeryTest {
protected:
    void LaunchTwoRecipesAndAGift() { Launch({Recipe(0), Recipe(1)}, {Gift()}); }

    // Takes id 2, right after the two regular recipes. Its group sets it apart from them, so the
    // id exists in the game and yet has no counter of its own.
    static TaskSO Gift() {
        TaskSO gift = Recipe(2);
        gift.GiftChance = 1;
        gift.group = TaskGroup::GIFT;
        gift.DependencyTaskID = -1;
        return gift;
    }

    StatsManager& stats() { return StatsManager::Instance(); }
    // The running game's store; a relaunch brings a new one over the same saved state.
    KeyValueStore& store() { return game().scene().services().store; }
};

// One row of the counter table: the key in the store, a call that raises the counter and a call
// that reads it. The reader may be empty, in which case only the key is checked.
struct Counter {
    const char* key;
    std::function<void(StatsManager&)> increase;
    std::function<std::int32_t(StatsManager&)> read;
};

} // namespace

TEST_F(StatsManagerTest, EveryCounterWritesItsKeyAtOnceAndReadsItBackAfterARelaunch) {
    using S = StatsManager;
    // Rows for a recipe use id 1, which matches the ending of their key. The boost rows tie each
    // constant to its number: coffee is 0, all is 1 and wheel is 2.
    const Counter counters[] = {
        {"StatsMan_itemsBaked_id1", [](S& s) { s.IncreaseItemsBaked(1); }, [](S& s) { return s.GetItemsBaked(1); }},
        {"StatsMan_itemsBurned_id1", [](S& s) { s.IncreaseItemsBurned(1); }, [](S& s) { return s.GetItemsBurned(1); }},
        {"StatsMan_itemsUncommon_id1", [](S& s) { s.IncreaseNumUncommons(1); },
         [](S& s) { return s.GetNumUncommons(1); }},
        {"StatsMan_itemsRares_id1", [](S& s) { s.IncreaseNumRares(1); }, [](S& s) { return s.GetNumRares(1); }},
        {"StatsMan_itemsEpics_id1", [](S& s) { s.IncreaseNumEpics(1); }, [](S& s) { return s.GetNumEpics(1); }},
        {"StatsMan_itemsLegendaries_id1", [](S& s) { s.IncreaseNumLegendaries(1); },
         [](S& s) { return s.GetNumLegendaries(1); }},
        {"StatsMan_itemsDisplays_id1", [](S& s) { s.IncreaseNumDisplaysSold(1); },
         [](S& s) { return s.GetNumDisplaysSold(1); }},
        {"StatsMan_totalMinutes", [](S& s) { s.IncreaseTimePlayedInMinutes(3); },
         [](S& s) { return s.GetTimePlayedInMinutes(); }},
        {"StatsMan_TotalGiftsUnlocked", [](S& s) { s.IncreaseGiftsUnlocked(); }, nullptr},
        {"StatsMan_Totalgems", [](S& s) { s.IncreaseTotalGems(3); }, [](S& s) { return s.GetTotalGems(); }},
        {"StatsMan_AwardsClaimed", [](S& s) { s.IncreaseAwardsClaimed(); },
         [](S& s) { return s.GetAwardsClaimed(); }},
        {"StatsMan_boostsUsed_Id0", [](S& s) { s.IncreaseBoostsUsed(S::BOOST_COFFEE); },
         [](S& s) { return s.GetBoostsUsed(0); }},
        {"StatsMan_boostsUsed_Id1", [](S& s) { s.IncreaseBoostsUsed(S::BOOST_ALL); },
         [](S& s) { return s.GetBoostsUsed(1); }},
        {"StatsMan_boostsUsed_Id2", [](S& s) { s.IncreaseBoostsUsed(S::BOOST_WHEEL); },
         [](S& s) { return s.GetBoostsUsed(2); }},
        {"StatsMan_hourlyVideosWatched", [](S& s) { s.IncreaseHourlyVideosWatched(); },
         [](S& s) { return s.GetHourlyVideosWatched(); }},
        {"StatsMan_TimesBoosted", [](S& s) { s.IncreaseTimesBoosted(); }, [](S& s) { return s.GetTimesBoosted(); }},
        {"StatsMan_tasksRespecced", [](S& s) { s.IncreaseTasksRespecced(); },
         [](S& s) { return s.GetRespecsPurchased(); }},
        {"StatsMan_StoresMaxxed", [](S& s) { s.IncreaseStoresMaxxed(); }, [](S& s) { return s.GetStoresMaxed(); }},
        {"StatsMan_beltsPurchased", [](S& s) { s.IncreaseBeltsPurchased(); },
         [](S& s) { return s.GetConveyorsPurchased(); }},
        {"StatsMan_displayCoinsTotal", [](S& s) { s.IncreaseDisplayCoinsTotal(3); },
         [](S& s) { return s.GetDisplayCoins(); }},
        {"StatsMan_displayGemsTotal", [](S& s) { s.IncreaseDisplayGemsTotal(3); },
         [](S& s) { return s.GetDisplayGems(); }},
        {"StatsMan_displayTimeTotal", [](S& s) { s.IncreaseDisplayTimeTotal(3); },
         [](S& s) { return s.GetDisplayTime(); }},
        {"StatsMan_TraysPurchased", [](S& s) { s.IncreaseTraysPurchased(); },
         [](S& s) { return s.GetTraysPurchased(); }},
        {"StatsMan_ClickedDiscord", [](S& s) { s.ClickedJoinDiscord(); }, [](S& s) { return s.GetDiscordClicked(); }},
    };
    LaunchTwoRecipesAndAGift();
    for (const Counter& counter : counters) {
        const std::int32_t before = store().GetInt(counter.key);
        // Raised twice so that a flag and a count part ways: the chat link stays at 1 while the
        // others add up. The check on the step asks just for more than 0 because the amounts
        // differ, for example 6 after two calls with 3 minutes.
        counter.increase(stats());
        counter.increase(stats());
        const std::int32_t step = store().GetInt(counter.key) - before;
        EXPECT_GT(step, 0) << counter.key << " is written at once";
        // A reader given as nullptr makes an empty std::function, which tests false here and would
        // throw if it were called.
        if (counter.read) {
            EXPECT_EQ(counter.read(stats()), store().GetInt(counter.key)) << counter.key;
        }
    }
    EXPECT_EQ(store().GetInt("StatsMan_ClickedDiscord"), 1) << "the chat link is a flag, not a count";
    EXPECT_TRUE(log.Saw("just sold a display of index:1"));
    Relaunch();
    for (const Counter& counter : counters) {
        if (counter.read) {
            EXPECT_EQ(counter.read(stats()), store().GetInt(counter.key)) << counter.key << " after a relaunch";
            // Needed beside the comparison above, which would also pass if the getter and the key
            // had both fallen back to 0.
            EXPECT_GT(counter.read(stats()), 0) << counter.key << " after a relaunch";
        }
    }
    // 2.5, 0.25 and their sum have exact binary forms, so the float in the store and the double in
    // memory can hold the very same total.
    stats().IncreaseTotalCoins(2.5f);
    stats().IncreaseTotalCoins(0.25f);
    EXPECT_FLOAT_EQ(store().GetFloat("StatsMan_Totalcoins"), 2.75f) << "coin fractions accumulate in the float key";
    Relaunch();
    EXPECT_DOUBLE_EQ(stats().GetTotalCoins(), 2.75);
}

TEST_F(StatsManagerTest, AllRecipesSumTheRegularOnesAndMatchThePanel) {
    LaunchTwoRecipesAndAGift();
    for (int i = 0; i < 3; ++i) {
        stats().IncreaseItemsBaked(0);
    }
    stats().IncreaseItemsBaked(1);
    stats().IncreaseNumRares(1);
    stats().IncreaseNumRares(0);
    // Lets the game run one step before the panel's texts are read.
    Steps(1);
    // The id -1 asks for the sum over the regular recipes: 3 + 1 bakes and 1 + 1 rares.
    EXPECT_EQ(stats().GetItemsBaked(-1), 4);
    EXPECT_EQ(stats().GetNumRares(-1), 2);
    EXPECT_EQ(stats().totalBaked->text(), "4");
    EXPECT_EQ(stats().totalRares->text(), "2");
    EXPECT_EQ(stats().totalburned->text(), "0");
}

TEST_F(StatsManagerTest, AnIdOutsideTheRegularRecipesIsIgnoredAndInsertsNothing) {
    LaunchTwoRecipesAndAGift();
    // 2 is the gift, 7 belongs to no recipe, and -1 means the sum when reading but is no recipe to
    // add to. -5 stands for other negative ids.
    for (int id : {2, 7, -1, -5}) {
        stats().IncreaseItemsBaked(id);
        stats().IncreaseNumLegendaries(id);
    }
    // Still the two regular recipes. A lookup that inserts missing ids would have made these maps
    // grow.
    EXPECT_EQ(stats().itemsBaked.size(), 2u);
    EXPECT_EQ(stats().numLegendaries.size(), 2u);
    EXPECT_EQ(stats().GetItemsBaked(-1), 0);
    EXPECT_EQ(stats().GetItemsBaked(2), 0);
    EXPECT_FALSE(store().HasKey("StatsMan_itemsBaked_id2")) << "the gift recipe has no counter";
    EXPECT_FALSE(store().HasKey("StatsMan_itemsBaked_id-1"));
}

TEST_F(StatsManagerTest, IntegerCountersTruncateAndSaturateInsteadOfOverflowing) {
    // Five below the limit, so that one normal credit fits and the next, huge one does not.
    platform.store().SetInt("StatsMan_displayCoinsTotal", INT_MAX - 5);
    platform.store().SetInt("StatsMan_itemsBaked_id0", INT_MAX);
    platform.store().SetInt("StatsMan_itemsBaked_id1", INT_MAX);
    LaunchTwoRecipesAndAGift();
    // 2.9 counts as 2, which takes INT_MAX - 5 to INT_MAX - 3.
    stats().IncreaseDisplayCoinsTotal(2.9f);
    EXPECT_EQ(stats().GetDisplayCoins(), INT_MAX - 3) << "a fraction is dropped";
    // Far beyond the range of an int. Converting such a float directly is undefined in C++, so the
    // limit has to be applied before the conversion.
    stats().IncreaseDisplayCoinsTotal(3e12f);
    EXPECT_EQ(stats().GetDisplayCoins(), INT_MAX);
    stats().IncreaseItemsBaked(0);
    EXPECT_EQ(stats().GetItemsBaked(0), INT_MAX);
    // Both recipes hold INT_MAX, so a plain 32-bit sum would overflow.
    EXPECT_EQ(stats().GetItemsBaked(-1), INT_MAX) << "the sum saturates too";
    // NaN is in the list because it compares false with any number, so a test such as "amount <=
    // 0" would let it through.
    for (float refused : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
        stats().IncreaseDisplayCoinsTotal(refused);
        stats().IncreaseTotalCoins(refused);
    }
    stats().IncreaseDisplayTimeTotal(0);
    stats().IncreaseDisplayTimeTotal(-4);
    EXPECT_EQ(store().GetInt("StatsMan_displayCoinsTotal"), INT_MAX);
    // Refused amounts do not write a 0 either: the key must not exist at all.
    EXPECT_FALSE(store().HasKey("StatsMan_displayTimeTotal"));
    EXPECT_FALSE(store().HasKey("StatsMan_Totalcoins"));
}

TEST_F(StatsManagerTest, SmallCreditsStillCountOnTopOfALargeCoinTotal) {
    platform.store().SetFloat("StatsMan_Totalcoins", 1e9f);
    LaunchTwoRecipesAndAGift();
    // Near 1e9 neighbouring floats lie 64 apart, so adding 1 to a float total would be rounded
    // away a thousand times over. The total therefore has to be summed in a double.
    for (int i = 0; i < 1000; ++i) {
        stats().IncreaseTotalCoins(1);
    }
    EXPECT_DOUBLE_EQ(stats().GetTotalCoins(), 1e9 + 1000);
    // The key is still a float and holds the nearest one to the total: 1,000,001,024 for
    // 1,000,001,000. That rounding happens on the way to the store and does not feed back into the
    // running total.
    EXPECT_EQ(store().GetFloat("StatsMan_Totalcoins"), static_cast<float>(1e9 + 1000));
}

TEST_F(StatsManagerTest, AnIncreaseBeforeLoadAddsToTheSavedTotal) {
    platform.store().SetInt("StatsMan_Totalgems", 500);
    platform.store().SetFloat("StatsMan_Totalcoins", 40);
    ContentLibrary content;
    // Built by hand with an empty scene setup in place of the usual launch, so the increases below
    // come before the counters were loaded.
    Game game(platform.services(), content, [](Scene&) {});
    SceneScope scope(game.scene());
    StatsManager::Instance().IncreaseTotalGems(1);
    StatsManager::Instance().IncreaseTotalCoins(2);
    // 500 + 1. Had the increase started from an unloaded 0, it would have replaced the saved 500
    // with 1.
    EXPECT_EQ(platform.store().GetInt("StatsMan_Totalgems"), 501);
    EXPECT_EQ(platform.store().GetFloat("StatsMan_Totalcoins"), 42.0f);
}

TEST_F(StatsManagerTest, WalletCreditsAreCountedButSpendingIsNot) {
    LaunchTwoRecipesAndAGift();
    wallet().AddCoins(10, true);
    wallet().AddGems(4, true);
    wallet().SubtractCoins(5, true);
    // The total counts what was ever credited, so spending 5 of the 10 coins leaves it at 10.
    EXPECT_DOUBLE_EQ(stats().GetTotalCoins(), 10);
    EXPECT_EQ(stats().GetTotalGems(), 4);
}

TEST_F(StatsManagerTest, DamagedSavedCountersReadAsZeroWithALogLine) {
    platform.store().SetInt("StatsMan_TraysPurchased", -3);
    platform.store().SetInt("StatsMan_itemsBaked_id0", -1);
    platform.store().SetFloat("StatsMan_Totalcoins", std::numeric_limits<float>::infinity());
    // The other damaged values fall back to 0, but a flag above 1 is still a set flag, so 9 is
    // read as 1.
    platform.store().SetInt("StatsMan_ClickedDiscord", 9);
    // The lines are announced before the launch because loading the counters is what logs them.
    log.Expect("StatsMan_TraysPurchased is below 0");
    log.Expect("StatsMan_itemsBaked_id0 is below 0");
    log.Expect("coin total is not a number");
    log.Expect("chat link flag is above 1");
    LaunchTwoRecipesAndAGift();
    EXPECT_EQ(stats().GetTraysPurchased(), 0);
    EXPECT_EQ(stats().GetItemsBaked(0), 0);
    EXPECT_EQ(stats().GetTotalCoins(), 0);
    EXPECT_EQ(stats().GetDiscordClicked(), 1);
}

TEST_F(StatsManagerTest, BakesOfTheStationsAreCounted) {
    LaunchTwoRecipesAndAGift();
    BakeBatch(Station(0));
    const std::int32_t results = stats().GetItemsBaked(0);
    // A batch gives at least MaxValues results, so the check sets a lower bound and the exact
    // number is compared between the getter and the key.
    EXPECT_GE(results, Station(0).MaxValues);
    EXPECT_EQ(store().GetInt("StatsMan_itemsBaked_id0"), results);
    EXPECT_EQ(stats().GetItemsBaked(1), 0);
}
