/*
 * Follows a station's levels from sales through upgrade points to what the points buy, and back
 * again through a respec. A sale fills the level bar, whose animation has to run out in drawn
 * frames before the level counts, so the helpers sell and then wait. Each level gives a point, the
 * upgrade panel turns points into cost, speed or quality, and a respec returns them for gems after
 * a confirmation. The number of prestiges sets the level cap.
 */
#include "frame/view/Autorotator.h"
#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Text.h"
#include "recipes/Task.h"
#include "recipes/TaskRespecPopup.h"
#include "recipes/TaskUpgradePurchaseOverlay.h"
#include "shell/GameMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"
#include "wallet/GemConfirm.h"
#include "wallet/OutOfGemsPopup.h"

namespace {

class LevelsTest : public BakeryTest {
protected:
    // One recipe with batch 1 in a store sold once, so that the level cap is 10.
    Task& LaunchOne(int timesPrestiged = 1) {
        // The launch reads this from the store, so it is written first. One prestige gives a cap
        // of 10, none a cap of 5.
        platform.store().SetInt("TimesPrestiged", timesPrestiged);
        Launch({Recipe(0)});
        return Station(0);
    }

    // Sells once and lets the level bar's animation run out.
    void SellAndSettle(Task& station) {
        station.SellProduct(true);
        Frames(4);
    }

    int SalesToNextLevel(Task& station) {
        const int level = station.currentLevel;
        int sales = 0;
        // The limit ends the loop at the level cap, where further sales no longer change the
        // level.
        while (station.currentLevel == level && sales < 20) {
            SellAndSettle(station);
            ++sales;
        }
        return sales;
    }

    TaskUpgradePurchaseOverlay& OpenUpgrades(Task& station) {
        // Opening the panel sets UpgradePanelInst, so the panel is fetched after this call; the
        // reference is good while the panel stays open.
        station.ProcessLevelUp();
        return *station.UpgradePanelInst->GetBehaviour<TaskUpgradePurchaseOverlay>();
    }
};

} // namespace

TEST_F(LevelsTest, SalesPerLevelGrowWithTheLevelAndTheBatchOnlyUpToFive) {
    Task& station = LaunchOne();
    struct Expect {
        int sales;
        int batchAfter;
    };
    // Levels 1 to 4 take two sales, 5 and 6 three, 7 four; the batch grows on reaching 2 to 5.
    const Expect expected[] = {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 5}, {3, 5}, {4, 5}};
    for (const auto& e : expected) {
        const int from = station.currentLevel;
        EXPECT_EQ(SalesToNextLevel(station), e.sales) << "from level " << from;
        EXPECT_EQ(station.MaxValues, e.batchAfter) << "at level " << station.currentLevel;
    }
    // Seven levels gained, from 1 to 8, give seven points, although the batch grew with just the
    // first four.
    EXPECT_EQ(station.upgradePoints, 7);
}

TEST_F(LevelsTest, AtTheCapTheTextIsMarkedAndSalesLeaveTheBarEmpty) {
    Task& station = LaunchOne(0);
    // No prestige means a cap of 5, so the loop stops exactly at the cap.
    while (station.currentLevel < 5) {
        SellAndSettle(station);
    }
    EXPECT_EQ(station.LVLText->text(), "LVL 5 (MAX)");
    SellAndSettle(station);
    EXPECT_EQ(station.currentLevel, 5);
    EXPECT_EQ(station.LVLBar->GetPercentage(), 0.0f);
}

TEST_F(LevelsTest, TheAllButtonSpendsEveryPointAndTimesTenSpendsWhatIsThere) {
    Task& station = LaunchOne();
    station.upgradePoints = 7;
    auto& panel = OpenUpgrades(station);
    // A panel just opened shows its amount, x1, as chosen.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(panel.LVLUpMultiplier[i]->image()->color(), i == 0 ? TaskUpgradePurchaseOverlay::SELECTED_AMOUNT_COLOR
                                                                     : TaskUpgradePurchaseOverlay::IDLE_AMOUNT_COLOR);
    }
    // An amount of 99 stands for all points. With 7 at hand one press spends 7, and the cost
    // becomes 0.25 times 1.35, or 0.3375.
    panel.SetLVLUpMultipler(99);
    panel.UpgradePrice();
    EXPECT_EQ(station.upgradePoints, 0);
    EXPECT_FLOAT_EQ(station.Cost, 0.25f * (1 + 0.05f * 7));

    station.upgradePoints = 3;
    // Ten are asked for and three are there, so the button shows 3 and the press spends 3 instead
    // of refusing.
    panel.SetLVLUpMultipler(10);
    EXPECT_EQ(panel.UpgradeBtnText[0]->text(), "3");
    panel.UpgradeQuality();
    EXPECT_EQ(station.upgradePoints, 0);
}

TEST_F(LevelsTest, FourSpeedPointsMakeSpeed120) {
    Task& station = LaunchOne();
    station.upgradePoints = 4;
    auto& panel = OpenUpgrades(station);
    EXPECT_EQ(panel.UpgradeSpeedTxt->text(), "2.056s");
    EXPECT_EQ(panel.UpgradeQualityTxt->text(), "5.0000%");
    // The panel opens at x1, so each call spends one point and adds 5 to the speed, from 100 to
    // 120. The time shown falls by the same factor, from 2.056 to 1.713 seconds.
    for (int i = 0; i < 4; ++i) {
        panel.UpgradeSpeed();
    }
    EXPECT_FLOAT_EQ(station.Speed, 120);
    EXPECT_FLOAT_EQ(station.TimeBar->IncrementFillPercentage, 0.012f);
    EXPECT_EQ(panel.UpgradeSpeedTxt->text(), "1.713s");
    EXPECT_NEAR(station.SpeedProgressPercentage, 4.0f / 9.0f * 100, 1e-3) << "cap 10: full after 9 points";
}

TEST(TaskRespecPrice, GrowsWithThePointsSpent) {
    struct Case {
        int level;
        int points;
        float multiplier;
        int price;
    };
    // Level 10 has earned 9 points; with 2 left, 7 were spent and the price is 7. Levels 1 and 5
    // have spent none and cost nothing. In the last case 3 points at 2.5 cost 5, so the price is
    // not a plain product.
    for (const Case c : {Case{10, 2, 1, 7}, Case{1, 0, 1, 0}, Case{5, 4, 1, 0}, Case{2, 0, 1, 1}, Case{4, 0, 2.5f, 5}}) {
        EXPECT_EQ(TaskRespecPopup::Price(c.level, c.points, c.multiplier), c.price)
            << c.level << " " << c.points << " " << c.multiplier;
    }
}

TEST_F(LevelsTest, ARespecNeedsOneGemMoreThanItsPriceAndResetsToBase) {
    Task& station = LaunchOne(3);
    // At level 10 with 2 points left, 7 count as spent; the changed speed and cost give the reset
    // something to undo.
    station.currentLevel = 10;
    station.upgradePoints = 2;
    station.Speed = 200;
    station.Cost = 1;
    station.Respec();
    auto& respec = *station.RespecPanelInst->GetBehaviour<TaskRespecPopup>();
    EXPECT_EQ(respec.gemCost, 7);

    const Button& pay = *respec.GemPriceText->gameObject().button();
    wallet().AddGems(7, true);
    // The button's look is brought up to date in a frame, not when the gems arrive.
    Frames(1);
    EXPECT_FALSE(pay.affordable()) << "the price looks short while it is refused";
    respec.ApplyRespec();
    EXPECT_EQ(wallet().gemsToConfirm, 0) << "7 gems do not pay a price of 7";
    EXPECT_NE(game().scene().FindObjectOfType<OutOfGemsPopup>(), nullptr);

    wallet().AddGems(1, true);
    Frames(1);
    EXPECT_TRUE(pay.affordable());
    // Applying puts 7 gems up for confirmation and changes nothing yet. ConfirmPressed then takes
    // them, leaving 1 of 8, and resets the station.
    respec.ApplyRespec();
    EXPECT_EQ(wallet().gemsToConfirm, 7);
    wallet().ConfirmPressed();
    EXPECT_EQ(wallet().GetGems(), 1);
    // Level 10 gives back all of its 9 points: the 2 unspent ones and the 7 that were spent.
    EXPECT_EQ(station.upgradePoints, 9);
    EXPECT_FLOAT_EQ(station.Speed, 100);
    EXPECT_FLOAT_EQ(station.Cost, 0.25f);
    EXPECT_EQ(station.RespecPanelInst, nullptr) << "confirming closes the panels";
}

TEST_F(LevelsTest, AStarWithPointsToSpendSpinsOnThePageAndLetsItSleep) {
    Task& station = LaunchOne();
    const GameObject& star = station.GemRotator->gameObject();
    EXPECT_EQ(star.style(), "");
    SalesToNextLevel(station);
    ASSERT_GT(station.upgradePoints, 0);
    EXPECT_EQ(star.style(), Autorotator::SPINNING);
    // Gives the animations of the last sale time to end, so that the spinning star is the one
    // thing left that could keep the game awake.
    Frames(60);
    EXPECT_GT(game().SleepSeconds(1.0), 0.5) << "the page turns the star; the game needs no frames for it";
    station.Prestige();
    EXPECT_EQ(star.style(), "") << "a sold store takes the points and the spin";
}
