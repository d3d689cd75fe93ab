/*
 * Checks the coffee machine: its upgrades paid in gems, the coffees paid in coins for one station
 * or for all, the repair of saved values, and the panel that leads to the boost wheel. Each test
 * writes its save into the store, launches, and then sets the game clock, so values read at launch
 * must be in place before LaunchSold. Purchases go through popups as a player's would, and panel
 * texts are read after a frame has refreshed them. Tests that launch more than once in a loop
 * clear the save first.
 */
#include "boosts/BoosterMgr.h"
#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "inventory/InventoryMgr.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/SaveMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <limits>

namespace {

constexpr Tick NOW = 638712345600000000;

class CoffeeMachineTest : public BakeryTest {
protected:
    BoosterMgr& machine() { return BoosterMgr::Instance(); }

    // The hourly gift was just claimed, so the red dot is the wheel's alone.
    void HourlyGiftClaimed() { platform.store().SetTicks("TimeOfLastHourlyTicks", platform.clock.LocalNow()); }

    // A bakery sold once, its game clock at NOW.
    void LaunchSold(std::vector<TaskSO> regular = {Recipe(0)}, std::vector<TaskSO> gifts = {},
                    std::vector<TaskSO> events = {}) {
        platform.store().SetInt("TimesPrestiged", 1);
        HourlyGiftClaimed();
        Launch(std::move(regular), std::move(gifts), std::move(events));
        SaveMgr::Instance().lastTicks = NOW;
    }

    // Marks a recipe as owned in the save, so it has to come before the launch. The index is the
    // place within the recipe's own list: the first gift is GiftTasks 0 even when its SortID is 5.
    // Only regular recipes get the extra active flag.
    void Own(const std::string& prefix, int index) {
        if (prefix == "task") {
            platform.store().SetInt(prefix + std::to_string(index) + "active", 1);
        }
        platform.store().SetInt(prefix + std::to_string(index) + "purchased", 1);
    }

    // Null when no such popup is open, which the tests use to check that one has closed.
    GameObject* Popup(std::string_view name) { return game().scene().Find(name); }

    // Presses a button of the open coffee purchase popup.
    void PressInBuyPopup(std::string_view button) {
        GameObject* popup = Popup("buyBoostPopup");
        // A missing popup ends this helper only; the test that called it goes on to its own
        // expectations.
        ASSERT_NE(popup, nullptr);
        popup->FindDescendant(button)->button()->Press();
    }

    static std::string TextOf(const Text* text) { return text->text(); }
};

} // namespace

TEST_F(CoffeeMachineTest, EachUpgradeCostsFiftyTimesTheLevelSquaredAndRaisesBothFigures) {
    platform.store().SetInt("gems", 1000);
    LaunchSold();
    EXPECT_EQ(TextOf(machine().BoostMachineTitle), "LVL 1 Coffee Machine");
    EXPECT_EQ(TextOf(machine().BoostSpeedTxt), "1.50x");
    EXPECT_EQ(TextOf(machine().BoostLengthTxt), "30m");
    EXPECT_EQ(TextOf(machine().UpgradeGemCost), "50");

    struct Step {
        int paid;
        const char* title;
        const char* speed;
        const char* length;
        const char* nextPrice;
    };
    const Step steps[] = {
        {50, "LVL 2 Coffee Machine", "1.75x", "45m", "200"},
        {200, "LVL 3 Coffee Machine", "2.00x", "60m", "450"},
        {450, "LVL 4 Coffee Machine", "2.25x", "75m", "800"},
    };
    int gems = 1000;
    for (const Step& step : steps) {
        // This only asks for confirmation; the gems go and the level rises in ConfirmPressed. The
        // three steps cost 700 of the 1000 gems, so none of them is refused.
        machine().UpgradeBoost();
        EXPECT_EQ(wallet().GetGems(), gems) << "nothing is taken before the player confirms";
        wallet().ConfirmPressed();
        gems -= step.paid;
        EXPECT_EQ(wallet().GetGems(), gems) << step.title;
        EXPECT_EQ(TextOf(machine().BoostMachineTitle), step.title);
        EXPECT_EQ(TextOf(machine().BoostSpeedTxt), step.speed);
        EXPECT_EQ(TextOf(machine().BoostLengthTxt), step.length);
        EXPECT_EQ(TextOf(machine().UpgradeGemCost), step.nextPrice);
    }

    // Level, factor and length must all come back from the save and not just from the running
    // machine.
    Relaunch();
    EXPECT_EQ(machine().BoostLVL, 4);
    EXPECT_FLOAT_EQ(machine().BoostMultiplier, 2.25f);
    EXPECT_FLOAT_EQ(machine().BoostLength, 75.0f);
    EXPECT_EQ(TextOf(machine().BoostMachineTitle), "LVL 4 Coffee Machine");
}

TEST_F(CoffeeMachineTest, AnUpgradeTheGemsDoNotReachOpensTheOutOfGemsPopupAndChangesNothing) {
    // One gem short of the first price of 50, the closest a refusal can come.
    platform.store().SetInt("gems", 49);
    LaunchSold();
    Frames(1);
    EXPECT_EQ(machine().UpgradeGemCost->gameObject().button()->shortfall(), "not enough gems");
    machine().UpgradeBoost();
    EXPECT_NE(Popup("OutOfGemsPopup"), nullptr);
    EXPECT_EQ(Popup("GemConfirm"), nullptr);
    EXPECT_EQ(machine().BoostLVL, 1);
    // The refused upgrade must not even write the level it already had.
    EXPECT_FALSE(platform.store().HasKey("BoostLVL"));
}

TEST_F(CoffeeMachineTest, ACoffeeIsBoughtOnlyWithCoinsStrictlyAboveItsPrice) {
    struct Case {
        float coins;
        bool boosted;
        float left;
    };
    // The owned recipe's SortID is 2, so its coffee costs 30.
    const Case cases[] = {{30, false, 30}, {31, true, 1}};
    for (const Case& c : cases) {
        ClearSave();
        platform.store().SetFloat("coins", c.coins);
        // The owned recipe has id 0 but SortID 2, so a price worked out from the id would come to
        // 10 and fail the test.
        LaunchSold({Recipe(0, 2), Recipe(1, 0), Recipe(2, 1)});
        Task& station = Station(0);
        station.Coffee->button()->Press();
        EXPECT_EQ(TextOf(Popup("buyBoostPopup")->FindDescendant("BuyButton")->text()), "30");
        EXPECT_EQ(TextOf(Popup("buyBoostPopup")->FindDescendant("Title")->text()), "Recipe0");
        // The frame gives the button a chance to update its affordable state before it is read.
        Frames(1);
        EXPECT_EQ(Popup("buyBoostPopup")->FindDescendant("BuyButton")->button()->affordable(), c.boosted)
            << "the price looks short exactly when it is refused";
        PressInBuyPopup("BuyButton");
        EXPECT_EQ(station.hasBoost, c.boosted) << c.coins << " coins";
        EXPECT_EQ(StatsManager::Instance().GetBoostsUsed(StatsManager::BOOST_COFFEE), c.boosted ? 1 : 0);
        EXPECT_EQ(wallet().GetCoins(), c.left);
        EXPECT_EQ(Popup("buyBoostPopup"), nullptr) << "the popup closes whatever the outcome";
    }
}

TEST_F(CoffeeMachineTest, CoffeeForAllChargesAndBoostsEveryOwnedUnboostedStationOfAllThreeKinds) {
    // SortIDs run 0 to 4 over the regular recipes, 5 and 6 over the gifts, 7 over the event.
    TaskSO gift0 = Recipe(5, 5);
    TaskSO gift1 = Recipe(6, 6);
    TaskSO event = Recipe(7, 7);
    // All three get the same settings, with -1 for the recipe they depend on; their groups are set
    // apart below.
    for (TaskSO* special : {&gift0, &gift1, &event}) {
        special->GiftChance = 10;
        special->DependencyTaskID = -1;
    }
    gift0.group = gift1.group = TaskGroup::GIFT;
    event.group = TaskGroup::HALLOWEEN;
    // Regular 0 is not in this list, yet the test counts it among the owned stations.
    for (int id : {1, 4}) {
        Own("task", id);
    }
    Own("GiftTasks", 0);
    Own("EventTasks", 0);
    platform.store().SetFloat("coins", 1000);
    LaunchSold({Recipe(0), Recipe(1), Recipe(2), Recipe(3), Recipe(4)}, {gift0, gift1}, {event});
    // Boosted at NOW, before the clock moves on a minute, so that a restarted boost would end a
    // minute later than `runningEnd` and be noticed.
    Station(1).Boost();
    const Tick runningEnd = Station(1).BoostEndTime;
    SaveMgr::Instance().lastTicks = NOW + MINUTE_TICKS;

    // Regular 0 (10) and 4 (50), the owned gift (60) and the event (80); regular 1 is boosted.
    EXPECT_EQ(book().GetAllCoffeeCosts(), 200);
    machine().ClickedBoostAll();
    EXPECT_EQ(TextOf(Popup("buyBoostPopup")->FindDescendant("Title")->text()), "*All Desserts*");
    PressInBuyPopup("BuyButton");
    // 1000 coins less the 200 charged. Had the boosted station been charged as well, its 20 would
    // leave 780.
    EXPECT_EQ(wallet().GetCoins(), 800.0f);
    StatsManager& stats = StatsManager::Instance();
    EXPECT_EQ(stats.GetBoostsUsed(StatsManager::BOOST_ALL), 1);
    EXPECT_EQ(stats.GetBoostsUsed(StatsManager::BOOST_COFFEE), 0) << "a station's own boost is no coffee bought";
    // The four stations boosted by the purchase, and station 1 boosted by hand before it.
    EXPECT_EQ(stats.GetTimesBoosted(), 5) << "every station boosted counts once";
    for (Task* station : {&Station(0), &Station(4), &Gift(0), &Event(0)}) {
        EXPECT_TRUE(station->hasBoost) << station->taskData->Name;
        EXPECT_EQ(station->BoostEndTime, Task::BoostEnd(NOW + MINUTE_TICKS, 30)) << station->taskData->Name;
    }
    EXPECT_EQ(Station(1).BoostEndTime, runningEnd) << "a running boost is neither charged nor restarted";
    EXPECT_FALSE(Station(2).hasBoost) << "a recipe not owned is not boosted";
    EXPECT_FALSE(Gift(1).hasBoost);
    // With every owned station boosted there is nothing left to charge for.
    EXPECT_EQ(book().GetAllCoffeeCosts(), 0);
}

TEST_F(CoffeeMachineTest, ASavedFactorOrLengthOutOfRangeIsTakenFromTheLevel) {
    // 1e20 minutes would run a boost's end in ticks past the 64-bit range.
    const float unusable[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0, -2,
                              1e20f};
    // Level 3 stands for a factor of 1.25 + 3 x 0.25 = 2 and a length of 15 + 3 x 15 = 60, which
    // differ from the level 1 figures, so falling back to a fixed default would fail.
    for (float bad : unusable) {
        ClearSave();
        platform.store().SetInt("BoostLVL", 3);
        platform.store().SetFloat("BoostMultiplier", bad);
        platform.store().SetFloat("BoostLength", bad);
        // Both messages are announced before the launch, because the saved values are checked
        // while the bakery starts.
        log.Expect("BoostMultiplier is out of range");
        log.Expect("BoostLength is out of range");
        LaunchSold();
        log.Verify();
        EXPECT_FLOAT_EQ(machine().BoostMultiplier, 2.0f) << bad;
        EXPECT_FLOAT_EQ(machine().BoostLength, 60.0f) << bad;
        EXPECT_EQ(TextOf(machine().BoostSpeedTxt), "2.00x");
    }
}

TEST_F(CoffeeMachineTest, ASavedLevelOutOfRangeIsHeldToTheLevelsThereAre) {
    struct Case {
        int saved;
        int level;
        const char* price;
    };
    // Below 1 the upgrade would be free; 50 x 10000^2 gems is past what 32 bits hold.
    const Case cases[] = {{-4, 1, "50"}, {0, 1, "50"}, {2147483647, 10000, "5B"}};
    for (const Case& c : cases) {
        ClearSave();
        platform.store().SetInt("BoostLVL", c.saved);
        // Factor and length are saved with usable values, so the level is the only one reported.
        platform.store().SetFloat("BoostMultiplier", 1.5f);
        platform.store().SetFloat("BoostLength", 30);
        log.Expect("BoostLVL " + std::to_string(c.saved) + " is out of range");
        LaunchSold();
        log.Verify();
        // Low levels rise to 1 and pay 50 again. The largest int falls to 10000, where the price
        // is 50 x 100000000 = 5000000000, shown as 5B.
        EXPECT_EQ(machine().BoostLVL, c.level);
        EXPECT_EQ(TextOf(machine().UpgradeGemCost), c.price);
    }
}

TEST_F(CoffeeMachineTest, TheWheelPanelFollowsTheWait) {
    struct Case {
        Tick left;
        const char* text;
        float percentage;
    };
    // Time left is cut to whole minutes and measured against a wait of 30: 29.9 minutes reads 29m
    // and fills 1 - 29/30, about 3.3 percent. At 75 minutes the same sum would be negative, and
    // the bar stays at 0. With 0 left the bar is full but the wait still shows.
    const Case cases[] = {
        {MINUTE_TICKS * 299 / 10, "29m", (1.0f - 29.0f / 30.0f) * 100.0f},
        {MINUTE_TICKS * 30, "30m", 0},
        {MINUTE_TICKS * 75, "1Hrs 15m", 0},
        {0, "0m", 100},
    };
    LaunchSold();
    GameObject* dot = InventoryMgr::Instance().GiftNotifRedDot;
    for (const Case& c : cases) {
        machine().nextCoffeeTime = NOW + c.left;
        Frames(1);
        EXPECT_EQ(TextOf(machine().spinTime), c.text);
        EXPECT_NEAR(machine().SpinFiller->GetPercentage(), c.percentage, 0.01f) << c.text;
        EXPECT_TRUE(machine().SpinWaitingScreen->activeSelf());
        EXPECT_FALSE(machine().SpinReadyScreen->activeSelf());
        EXPECT_FALSE(dot->activeSelf());
    }

    // A single tick past the end is enough to finish the wait, while 0 left, the last case above,
    // is not.
    machine().nextCoffeeTime = NOW - 1;
    Frames(1);
    EXPECT_EQ(machine().nextCoffeeTime, 0) << "a wait that has passed is over";
    EXPECT_TRUE(machine().SpinReadyScreen->activeSelf());
    EXPECT_FALSE(machine().SpinWaitingScreen->activeSelf());
    EXPECT_FALSE(machine().SellStoreFirst->activeSelf());
    EXPECT_TRUE(dot->activeSelf()) << "a ready spin shows the pantry's red dot";
}

TEST_F(CoffeeMachineTest, BeforeTheFirstSaleOnlyTheCoverShows) {
    // TimesPrestiged is left out of the save here, which is what separates this bakery from the
    // one LaunchSold makes.
    HourlyGiftClaimed();
    Launch({Recipe(0)});
    SaveMgr::Instance().lastTicks = NOW;
    Frames(1);
    EXPECT_TRUE(machine().SellStoreFirst->activeInHierarchy());
    EXPECT_FALSE(InventoryMgr::Instance().GiftNotifRedDot->activeSelf());
    // Called directly, since the ready button is not offered; the refusal has to come from the
    // machine itself and not only from a hidden button.
    machine().SetupAndShow();
    EXPECT_FALSE(machine().BoostSpinWheelInst) << "no wheel before the store was sold";
}

TEST_F(CoffeeMachineTest, BeforeTrustedTimeTheWheelPanelShowsNoWaitAndOffersNoSpin) {
    platform.store().SetTicks("NextCoffeeTime", NOW);
    LaunchSold();
    // A clock of 0 means the time is not known yet. LaunchSold has just set it to NOW, so it is
    // put back before the first frame can use it.
    SaveMgr::Instance().lastTicks = 0;
    Frames(1);
    EXPECT_EQ(machine().nextCoffeeTime, NOW);
    // Measured from 0, the wait would be NOW itself, some 17.7 million hours.
    EXPECT_EQ(TextOf(machine().spinTime), "") << "a wait measured from a clock of 0 would read in millions of hours";
    EXPECT_FALSE(machine().SpinReadyScreen->activeSelf());
    // Even with no wait stored the spin is held back until the clock is known.
    machine().nextCoffeeTime = 0;
    Frames(1);
    EXPECT_FALSE(machine().SpinReadyScreen->activeSelf());
    machine().SetupAndShow();
    EXPECT_FALSE(machine().BoostSpinWheelInst) << "a spin before the clock is known would time its boost from 0";
}
