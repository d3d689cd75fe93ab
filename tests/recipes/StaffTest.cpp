/*
 * Covers what a recipe station can buy: three workers, the conveyor belt and the coffee boost. The
 * StaffTest cases put coins in the store, launch a single recipe, then press buttons or call the
 * Task handlers directly, and check the wallet, the station and its widgets together. Several
 * prices are probed at their edge, with exactly enough coins or slightly too few. Two plain tests
 * need no launched game: one reads prices from a bare Task and the other checks the tick
 * arithmetic of a boost.
 */
#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "recipes/TaskConveryorBeltPurchaseOverlay.h"
#include "shell/SaveMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

namespace {

class StaffTest : public BakeryTest {
protected:
    // One recipe (workers at 3, 8 and 30 coins) with this many coins in the wallet.
    Task& LaunchWith(float coins, TaskSO recipe = Recipe(0)) {
        platform.store().SetFloat("coins", coins);
        Launch({recipe});
        return Station(0);
    }

    // Worker ids start at 1, while WorkerHired, WorkerPlus and workersIcons start at 0, so worker
    // 2 is slot 1. BuyWorker chooses the worker and shows the panel; the hire itself is the button
    // press.
    void Hire(Task& station, int workerId) {
        station.BuyWorker(workerId);
        game().Press(station.WorkerPurchase->FindDescendant("HireButton")->id());
    }

    TaskConveryorBeltPurchaseOverlay& OpenBelt(Task& station) {
        // The press creates the panel that DistributorInst points to. A purchase or a failed
        // attempt sets that pointer back to null, so the returned reference is for use before
        // either.
        game().Press(station.DistributorBtn->id());
        return *station.DistributorInst->GetBehaviour<TaskConveryorBeltPurchaseOverlay>();
    }
};

} // namespace

TEST_F(StaffTest, HiringTakesExactlyThePriceOnceAndIsKeptWithoutClosingThePanel) {
    Task& station = LaunchWith(3);
    Steps(3);
    ASSERT_TRUE(station.WorkerPlus[0]->activeSelf()) << "3 coins reach the baker's price";
    EXPECT_FALSE(station.WorkerPlus[1]->activeSelf());

    Hire(station, 1);
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    EXPECT_TRUE(station.WorkerHired[0]);
    EXPECT_EQ(station.workersIcons[0]->color(), Task::Workercolors[0]);
    EXPECT_FALSE(station.WorkerPlus[0]->activeSelf());
    EXPECT_TRUE(station.WorkerPurchase->activeSelf()) << "the panel stays open";

    // Five coins cover the baker's price of 3 again, so a second charge would leave 2. The panel
    // is still open on worker 1, so the handler acts on the same slot.
    wallet().AddCoins(5, true);
    station.onHireClicked();
    EXPECT_EQ(wallet().GetCoins(), 5.0f) << "a hired slot is not paid for again";

    // The page goes away with the panel still open: the hire was saved with the coins it took.
    Relaunch();
    EXPECT_TRUE(Station(0).WorkerHired[0]);
    EXPECT_EQ(wallet().GetCoins(), 5.0f);
}

TEST_F(StaffTest, AWorkerOneCoinShortIsNotHired) {
    Task& station = LaunchWith(7);
    Hire(station, 2);
    EXPECT_FALSE(station.WorkerHired[1]);
    EXPECT_EQ(wallet().GetCoins(), 7.0f);
}

TEST_F(StaffTest, ThePanelDescribesEachWorker) {
    struct Case {
        int workerId;
        const char* name;
        const char* price;
        const char* description;
        Color panel;
    };
    const Case cases[] = {
        {1, "Baker", "3", "Will automatically <b><color=lime>BAKE</color></b> your Recipe0", {1, 0.25f, 0, 1}},
        {2,
         "Cashier",
         "8",
         "Will automatically <b><color=yellow>SELL</color></b> Recipe0 to customers",
         {0, 1, 0.25f, 1}},
        {3,
         "Manager",
         "30",
         "Increases <b><color=lime>speed</color></b>, <b><color=yellow>cost</color></b> and "
         "<b><color=magenta>quality</color></b> of Recipe0 by <b><color=lime> +15% </color></b>",
         {0, 0.25f, 1, 1}},
    };
    Task& station = LaunchWith(0);
    // The panel is not closed between workers, so each BuyWorker must replace the texts, picture
    // and colour of the one before.
    for (const Case& c : cases) {
        station.BuyWorker(c.workerId);
        EXPECT_EQ(station.currWorkerId, c.workerId);
        EXPECT_EQ(station.workerNameTxt->text(), c.name);
        EXPECT_EQ(station.workerPriceTxt->text(), c.price);
        EXPECT_EQ(station.workerDescTxt->text(), c.description);
        EXPECT_EQ(station.WorkerPic->picture(), station.taskData->workerPics[static_cast<std::size_t>(c.workerId - 1)]);
        EXPECT_EQ(station.WorkerPurchaseBG->color(), c.panel) << c.name;
    }
    EXPECT_TRUE(station.CloseBtn->activeSelf());
    game().Press(station.CloseBtn->id());
    EXPECT_FALSE(station.WorkerPurchase->activeSelf());
}

TEST_F(StaffTest, ACashierHiredOverAFullBatchSellsItAtOnce) {
    // Eight coins pay for the cashier exactly, so what is in the wallet afterwards is the sale of
    // the batch alone.
    Task& station = LaunchWith(8);
    BakeBatch(station);
    ASSERT_TRUE(station.SellButton->button()->interactable());
    Hire(station, 2);
    EXPECT_FLOAT_EQ(wallet().GetCoins(), station.Cost * static_cast<float>(station.MaxValues));
    EXPECT_EQ(station.currProgress, 0);
    EXPECT_FALSE(station.SellButton->button()->interactable());
}

TEST_F(StaffTest, TheManagerAddsFifteenPercentOfTheBaseOnce) {
    struct Case {
        float speedBefore;
        float speed;
    };
    // The 15 percent is taken from the recipe's own 100 and then added: a speed of 120 becomes
    // 135, not the 138 that 120 x 1.15 would give. Cost goes from 0.25 to 0.2875 and quality from
    // 0.05 to 0.0575.
    for (const Case c : {Case{100, 115}, Case{120, 135}}) {
        ClearSave();
        Task& station = LaunchWith(30);
        station.Speed = c.speedBefore;
        Hire(station, 3);
        EXPECT_FLOAT_EQ(station.Speed, c.speed);
        EXPECT_FLOAT_EQ(station.Cost, 0.2875f);
        EXPECT_FLOAT_EQ(station.QualityValue, 0.0575f);
        EXPECT_FLOAT_EQ(station.TimeBar->IncrementFillPercentage, c.speed / 10000.0f);
        EXPECT_EQ(station.CostText->text(), FinanceMgr::GetCurrencyString(0.2875f));
    }
}

TEST(TaskStaffPrices, BeltAndCoffeeFollowTheRecipesPlace) {
    struct Case {
        int sortId;
        float managerCost;
        float belt;
        int coffee;
    };
    // The last two cases share a manager price of 1000 and still give belts of 2000 and 375, so
    // the belt price depends on SortID. Coffee is ten coins for each place counted from one:
    // SortID 4 gives 50.
    for (const Case c : {Case{0, 50, 3, 10}, Case{9, 1000, 2000, 100}, Case{4, 1000, 375, 50}}) {
        TaskSO definition = Recipe(0, c.sortId);
        definition.workerCosts[2] = c.managerCost;
        Task station;
        station.taskData = &definition;
        EXPECT_EQ(station.GetDistributorCost(), c.belt) << "SortID " << c.sortId;
        EXPECT_EQ(station.GetCoffeeCost(), c.coffee) << "SortID " << c.sortId;
    }
}

TEST_F(StaffTest, ABeltBoughtWithExactlyItsPriceIsHiredSavedAndShownAsHired) {
    platform.store().SetInt("TimesPrestiged", 2);
    Task& station = LaunchWith(3);
    Steps(1);
    ASSERT_TRUE(station.DistributorBtn->activeSelf()) << "shown from the second sale of the store";
    auto& panel = OpenBelt(station);
    EXPECT_EQ(panel.DistributorText->text(), "3");
    game().Press(station.DistributorInst->FindDescendant("HireDistributor")->id());
    EXPECT_TRUE(station.distributorHired);
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    EXPECT_FALSE(station.DistributorPlus->activeSelf());
    EXPECT_FALSE(station.DistributorBtn->button()->interactable());
    EXPECT_EQ(station.DistributorInst, nullptr) << "buying closes the panel";
    EXPECT_TRUE(platform.store().GetFlag(book().KeyOf(station, "distributorHired")));

    // The button takes no presses once the belt is hired, so the handler is called directly to
    // open the panel again.
    station.onDistributorClicked();
    EXPECT_EQ(station.DistributorInst->GetBehaviour<TaskConveryorBeltPurchaseOverlay>()->DistributorText->text(),
              "HIRED");
}

TEST_F(StaffTest, ABeltPressWithoutTheCoinsBuysNothingAndCloses) {
    platform.store().SetInt("TimesPrestiged", 2);
    Task& station = LaunchWith(2.5f);
    Steps(1);
    auto& panel = OpenBelt(station);
    Frames(1);
    EXPECT_EQ(panel.DistributorText->gameObject().button()->shortfall(), "not enough coins");
    // Calling the purchase directly goes past the button, which shows that HireDistributor itself
    // checks the coins: 2.5 against a price of 3.
    panel.HireDistributor();
    EXPECT_FALSE(station.distributorHired);
    EXPECT_EQ(wallet().GetCoins(), 2.5f);
    EXPECT_EQ(station.DistributorInst, nullptr);
    EXPECT_FALSE(station.CloseBtn->activeSelf());
}

TEST(TaskBoostEnd, TheLengthIsTakenInSinglePrecision) {
    // Only the length may pass through a float. Near this start, floats lie 68719476736 ticks
    // apart, more than a whole 30 minute boost, so the addition has to be done in 64 bit integers.
    // Five minutes are 3000000000 ticks, which a float holds exactly.
    const Tick start = 638712345678901234;
    EXPECT_EQ(Task::BoostEnd(start, 5), start + 3000000000);
    // 30 x 600000000 has no exact float; the nearest one is 1024 ticks short.
    EXPECT_EQ(Task::BoostEnd(start, 30), start + 17999998976);
}

TEST_F(StaffTest, ABoostRunsUntilTheFirstCoffeeStateAtItsEnd) {
    platform.store().SetInt("TimesPrestiged", 1);
    TaskSO fast = Recipe(0);
    fast.Speed = 600;
    Task& station = LaunchWith(0, fast);
    const Tick start = 638712345678901234;
    // lastTicks is the clock that the boost reads, so the test moves time by setting it and does
    // not wait.
    SaveMgr::Instance().lastTicks = start;
    station.Boost();
    const Tick end = Task::BoostEnd(start, 30);
    EXPECT_TRUE(station.hasBoost);
    EXPECT_EQ(station.BoostEndTime, end);
    EXPECT_FALSE(station.Coffee->button()->interactable());
    EXPECT_EQ(station.BoostFiller->GetPercentage(), 100.0f);
    EXPECT_TRUE(station.TimeBar->SuperFilled) << "600 x 1.5 is above 800";
    EXPECT_EQ(platform.store().GetTicks(book().KeyOf(station, "BoostEndTime")), end);

    // The end is exclusive: one tick before it the boost still runs, and at the tick itself it is
    // over.
    SaveMgr::Instance().lastTicks = end - 1;
    station.ForceUpdate();
    EXPECT_TRUE(station.hasBoost);
    SaveMgr::Instance().lastTicks = end;
    station.ForceUpdate();
    EXPECT_FALSE(station.hasBoost);
    EXPECT_TRUE(station.Coffee->button()->interactable());
    EXPECT_EQ(station.BoostFiller->GetPercentage(), 0.0f);
}
