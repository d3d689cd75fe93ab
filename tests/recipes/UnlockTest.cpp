/*
 * Covers how a recipe becomes available and how its station looks and behaves afterwards. The
 * first tests take a recipe through DependencyCheck and PurchaseUnlock, and the later ones check
 * the background and header, the options panel and the minimize arrow. The tests launch a small
 * set of recipes through BakeryTest, often set the state they need directly on Task or the shell,
 * and read the result from the station, its widgets, the wallet or the store.
 */
#include "frame/view/Button.h"
#include "frame/view/DisplayLayer.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/Scene.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "recipes/TaskSettingsOverlay.h"
#include "recipes/specialSettings.h"
#include "shell/GameMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <string>

namespace {

const std::string BG = "art/backgrounds/";

class UnlockTest : public BakeryTest {
protected:
    // Recipe 1 depends on recipe 0 reaching level 2 and costs 5 coins.
    void LaunchPair(float coins) {
        platform.store().SetFloat("coins", coins);
        TaskSO second = Recipe(1);
        second.UnlockCost = 5;
        Launch({Recipe(0), second});
    }

    // The choice is looked up under its own row, so its name has to be unique only within that
    // row. The options panel must be open, since the lookup starts from SettingsPanelInst.
    void PressChoice(Task& station, const std::string& row, const std::string& choice) {
        game().Press(station.SettingsPanelInst->FindDescendant(row)->Child(choice)->id());
    }

    // The index is the one used by Task::taskSettings: 1 is the rare row and 3 the legendary one.
    // The panel is looked up on every call, so after a reopening the row comes from the panel that
    // is open now.
    static specialSettings& Row(Task& station, int index) {
        return *station.SettingsPanelInst->GetBehaviour<TaskSettingsOverlay>()
                    ->specialsSettings[static_cast<std::size_t>(index)];
    }
};

} // namespace

TEST_F(UnlockTest, ADependencyNeedsTheLevelAndAnyRequiredSalesOfTheStore) {
    struct Case {
        int prestigeNeeded;
        int level;
        int timesPrestiged;
        bool passes;
    };
    // A needed count of -1 asks for no sales. Otherwise both conditions must hold: with one sale
    // needed, level 5 without a sale fails, and so does level 4 with one.
    const Case cases[] = {
        {-1, 4, 0, false}, {-1, 5, 0, true}, {-1, 6, 0, true}, {1, 5, 0, false}, {1, 5, 1, true}, {1, 4, 1, false},
    };
    for (const Case& c : cases) {
        ClearSave();
        TaskSO dependent = Recipe(3);
        dependent.DependencyTaskID = 2;
        dependent.DependencyLvl = 5;
        dependent.DependencyPrestige = c.prestigeNeeded;
        Launch({Recipe(0), Recipe(1), Recipe(2), dependent});
        Station(2).currentLevel = c.level;
        shell().TimesPrestiged = c.timesPrestiged;
        EXPECT_EQ(Station(3).DependencyCheck(), c.passes)
            << "needs " << c.prestigeNeeded << " sales, level " << c.level << ", sold " << c.timesPrestiged;
    }
}

TEST_F(UnlockTest, ARecipeWithoutDependencyPassesAndIsListedAFailureAfterTheOfferIsLogged) {
    LaunchPair(0);
    // The canvas is turned off first, so it can only be found on again if DependencyCheck itself
    // turned it on.
    Station(0).TaskCanvas->SetEnabled(false);
    EXPECT_TRUE(Station(0).DependencyCheck());
    EXPECT_TRUE(Station(0).TaskCanvas->enabled());

    // With UnlockShown set, a failing check also writes a line, here with the level 1 that recipe
    // 0 has against the 2 it needs. The line is announced before the call that writes it.
    Station(1).UnlockShown = true;
    log.Expect("ItemRecipe0 TaskMgr.Instance.GetDependencyTaskById(taskData.DependencyTaskID).currentLevel : 1");
    EXPECT_FALSE(Station(1).DependencyCheck());
}

TEST_F(UnlockTest, BuyingTakesExactlyTheUnlockCostOnce) {
    LaunchPair(4);
    Task& station = Station(1);
    station.PurchaseUnlock();
    EXPECT_FALSE(station.Purchased) << "one coin short";
    EXPECT_EQ(wallet().GetCoins(), 4.0f);

    // One coin makes up the 5 exactly, so the wallet ends at 0. The 5 added later would be enough
    // for a second purchase, so a repeated charge would show.
    wallet().AddCoins(1, true);
    station.PurchaseUnlock();
    EXPECT_TRUE(station.Purchased);
    EXPECT_EQ(wallet().GetCoins(), 0.0f);
    EXPECT_TRUE(station.GoButton->activeSelf());
    EXPECT_TRUE(station.Frame->activeSelf());
    EXPECT_FALSE(station.Unlock->activeSelf());
    EXPECT_TRUE(platform.store().GetFlag(book().KeyOf(station, "purchased")));

    wallet().AddCoins(5, true);
    station.PurchaseUnlock();
    EXPECT_EQ(wallet().GetCoins(), 5.0f) << "an owned recipe is not sold again";
}

TEST_F(UnlockTest, TheBackgroundFollowsTheLevelUpToTheCap) {
    Launch({Recipe(0)});
    Task& station = Station(0);
    EXPECT_EQ(station.MainBG->picture(), BG + "stage1.svg") << "a new recipe starts on the first background";
    // With a cap of 5, level 4 is three quarters or more but below the cap: it keeps level 3's.
    const char* expected[] = {"stage1.svg", "stage2.svg", "stage3.svg", "stage3.svg", "stage4.svg"};
    for (int level = 1; level <= 5; ++level) {
        station.currentLevel = level;
        station.SetBackgroundImage();
        EXPECT_EQ(station.MainBG->picture(), BG + expected[level - 1]) << "level " << level;
    }
}

TEST_F(UnlockTest, GiftAndEventRecipesTakeTheirGroupsBackgroundAndHeader) {
    auto special = [](int id, TaskGroup group) {
        TaskSO recipe = Recipe(id);
        recipe.group = group;
        recipe.GiftChance = 1;
        return recipe;
    };
    // Gifts and events are launched in lists of their own, and Gift and Event count within those
    // lists: Event(1) is the recipe with id 3.
    Launch({Recipe(0)}, {special(1, TaskGroup::GIFT)},
           {special(2, TaskGroup::HALLOWEEN), special(3, TaskGroup::WINTER)});
    struct Case {
        Task* station;
        const char* picture;
        Color header;
    };
    const Case cases[] = {{&Gift(0), "gift.svg", {0.6f, 0.6f, 1, 1}},
                          {&Event(0), "halloween.svg", {0.05f, 0.05f, 0.05f, 1}},
                          {&Event(1), "winter.svg", {0.2f, 0.75f, 0.25f, 1}}};
    for (const Case& c : cases) {
        c.station->SetBackgroundImage();
        EXPECT_EQ(c.station->MainBG->picture(), BG + c.picture);
        EXPECT_EQ(c.station->HeaderBG->color(), c.header) << c.picture;
    }
}

TEST_F(UnlockTest, AChoiceTakesEffectAtOnceAndIsShownWhenTheOptionsReopen) {
    Launch({Recipe(0)});
    Task& station = Station(0);
    station.onSettingsClicked();
    EXPECT_TRUE(Row(station, 0).AskShadow->activeSelf()) << "every quality asks at first";
    PressChoice(station, "RowLegendary", "Tray");
    EXPECT_EQ(station.taskSettings[3], TRAY);
    EXPECT_TRUE(Row(station, 3).TrayShadow->activeSelf());
    EXPECT_FALSE(Row(station, 3).AskShadow->activeSelf());
    PressChoice(station, "RowRare", "Batch");

    game().Press(station.CloseBtn->id());
    EXPECT_TRUE(platform.store().GetFlag(book().KeyOf(station, "specialsetting3Tray")));
    station.onSettingsClicked();
    EXPECT_TRUE(Row(station, 1).BatchShadow->activeSelf());
    EXPECT_TRUE(Row(station, 3).TrayShadow->activeSelf());
    EXPECT_FALSE(Row(station, 3).BatchShadow->activeSelf());
}

TEST_F(UnlockTest, PressingOptionsTwiceLeavesOnePanelThatCloses) {
    Launch({Recipe(0)});
    Task& station = Station(0);
    station.onSettingsClicked();
    station.onSettingsClicked();
    Steps(1);
    // The whole scene is searched because SettingsPanelInst can point to one panel only and would
    // not reveal a second one left behind.
    EXPECT_EQ(game().scene().FindObjectsOfType<TaskSettingsOverlay>().size(), 1u);
    station.onCloseClicked();
    Steps(1);
    EXPECT_TRUE(game().scene().FindObjectsOfType<TaskSettingsOverlay>().empty());
}

TEST_F(UnlockTest, OptionsOpenACollapsedPanel) {
    Launch({Recipe(0)});
    Task& station = Station(0);
    // Minimize switches between the two states. Its false argument does not choose one, as a
    // second identical call opens the panel again.
    station.Minimize(false);
    ASSERT_EQ(station.Frame->localScale(), Task::MinimizedScale);
    station.onSettingsClicked();
    EXPECT_FALSE(station.minimized);
    EXPECT_EQ(station.Frame->localScale(), Task::MaximizedScale);
    EXPECT_EQ(station.MinimizeArrow->color(), Task::WhiteColor);
    EXPECT_NE(station.SettingsPanelInst, nullptr);
}

TEST_F(UnlockTest, TheArrowShowsAWaitingBatchAndTurnsWhiteWhenReopened) {
    Launch({Recipe(0)});
    Task& station = Station(0);
    BakeBatch(station);
    station.Minimize(false);
    EXPECT_TRUE(station.minimized);
    EXPECT_EQ(station.MinimizeArrow->color(), Task::SellColor);
    // The batch is still unsold here, so the white arrow comes from reopening and not from the
    // batch being gone.
    station.Minimize(false);
    EXPECT_FALSE(station.minimized);
    EXPECT_EQ(station.MinimizeArrow->color(), Task::WhiteColor);
}
