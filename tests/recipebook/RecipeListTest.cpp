/*
 * Launches a small recipe book and checks where its layout places each station, which stations a
 * filter or an unmet dependency takes out, and what the book counts. The tests change station or
 * shell fields directly and then call a book method that sorts, lays out or counts, since the
 * checked values come from that call. Positions are local to the list, with y falling from -120
 * downwards.
 */
#include "frame/view/DisplayLayer.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/store/KeyValueStore.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "tests/support/BakeryTest.h"

namespace {

class RecipeListTest : public BakeryTest {
protected:
    // Three owned regular recipes without dependencies and one owned gift recipe.
    void LaunchList() {
        std::vector<TaskSO> regular;
        for (int id = 0; id < 3; ++id) {
            TaskSO recipe = Recipe(id);
            recipe.DependencyTaskID = -1;
            regular.push_back(recipe);
        }
        TaskSO gift = Recipe(3);
        gift.group = TaskGroup::GIFT;
        gift.GiftChance = 5;
        gift.DependencyTaskID = -1;
        // The gift is owned through the store, so the flag has to be there before Launch reads it.
        platform.store().SetInt("GiftTasks0purchased", 1);
        Launch(regular, {gift});
    }

    float Y(Task& station) { return station.gameObject().localPosition().y; }
};

} // namespace

TEST_F(RecipeListTest, RowsStackWithMinimizedOnesShort) {
    LaunchList();
    Station(1).minimized = true;
    // A full row takes 150 and a minimized one 30: station 1 starts at -270, so station 2 follows
    // at -300 and the gift at -450.
    book().DisplaySortedTasks(false);
    EXPECT_EQ(Y(Station(0)), -120);
    EXPECT_EQ(Y(Station(1)), -270);
    EXPECT_EQ(Y(Station(2)), -300);
    EXPECT_EQ(Y(Gift(0)), -450);
    EXPECT_EQ(Station(0).gameObject().localPosition().x, 130);
}

TEST_F(RecipeListTest, TheGiftFilterParksEverythingElse) {
    LaunchList();
    book().SortByGifts();
    // A filtered station is moved far off the list, so its y tells whether it is shown.
    EXPECT_EQ(Y(Station(0)), 200000);
    EXPECT_EQ(Y(Station(2)), 200000);
    EXPECT_EQ(Y(Gift(0)), -120);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(book().FilterButtons[static_cast<std::size_t>(i)]->color(),
                  i == TaskMgr::GIFTS ? book().FilterActiveColor : book().FilterInactiveColor);
    }
    book().SortByAll();
    EXPECT_EQ(Y(Station(2)), -420);
}

TEST_F(RecipeListTest, UnmetDependenciesAreHiddenAndSkipped) {
    Launch({Recipe(0), Recipe(1), Recipe(2)});
    EXPECT_TRUE(Station(0).TaskCanvas->enabled());
    EXPECT_FALSE(Station(1).TaskCanvas->enabled());
    // Recipe 1 depends on recipe 0 and appears once that one has reached level 2 and the list is
    // sorted again.
    Station(0).currentLevel = 2;
    book().SortByOrderId(true);
    EXPECT_TRUE(Station(1).TaskCanvas->enabled());
}

TEST_F(RecipeListTest, UnlockablesCountByLevelAndPrestige) {
    std::vector<TaskSO> recipes;
    for (int level : {0, 3, 5, 10}) {
        TaskSO recipe = Recipe(static_cast<int>(recipes.size()));
        recipe.DependencyLvl = level;
        recipes.push_back(recipe);
    }
    TaskSO afterSale = Recipe(4);
    afterSale.DependencyPrestige = 1;
    recipes.push_back(afterSale);
    Launch(recipes);
    // Levels 0, 3 and 5 count because the limit is inclusive. Level 10 is too high, and the last
    // recipe waits for one prestige.
    EXPECT_EQ(book().GetNumberUnlockables(5), 3);
    shell().TimesPrestiged = 1;
    EXPECT_EQ(book().GetNumberUnlockables(5), 4);
}

TEST_F(RecipeListTest, TotalLevelsCountOnlyShownOwnedRegularRecipes) {
    LaunchList();
    Station(0).currentLevel = 3;
    Station(1).currentLevel = 2;
    Station(2).Purchased = false;
    Station(2).currentLevel = 9;
    Gift(0).currentLevel = 7;
    EXPECT_EQ(book().GetTotalLevels(), 5);
}

TEST_F(RecipeListTest, AMissingSortIdStopsTheLayoutWithALogLine) {
    TaskSO first = Recipe(0);
    TaskSO second = Recipe(1, 2);
    second.DependencyTaskID = -1;
    // Sort ids 0 and 2 leave a gap at 1. The layout runs during Launch, so the line is expected
    // beforehand.
    log.Expect("Missing SortID: 1 Double check your new restructuring of tasks...");
    Launch({first, second});
}
