/*
 * Drives the bakery through GameMgr and checks the sliding strip of panels, the screen index, the
 * popups, the punch clock upgrade and the effects channel. Saved progress is put into
 * platform.store() before the launch, because the start-up reads it there. Clicks only set a
 * target or open a popup; movement needs frames, so the tests step the game with Frames or RunFor
 * and then compare positions, store keys and label texts.
 */
#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "shell/SettingsMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"
#include "wallet/StoreSellAnim.h"

namespace {

class ScreensTest : public BakeryTest {
protected:
    void LaunchBakery() { Launch({Recipe(0)}); }
    // The panels move as one strip, so this single x value can be compared with GameMgr's position
    // constants.
    float StripX() { return shell().Panels->localPosition().x; }
};

} // namespace

TEST_F(ScreensTest, ANewGameStartsOnTheRecipesWithPunchClockLevelOne) {
    LaunchBakery();
    GameMgr& game = shell();
    EXPECT_EQ(game.MaxLevel, 5);
    EXPECT_EQ(game.GetCurrentScreenIndex(), 0);
    EXPECT_EQ(game.PunchClockTitle->text(), "LVL 1 Punch Clock");
    EXPECT_EQ(game.punchClockCurrTime->text(), "8Hrs");
    EXPECT_EQ(game.punchClockNextTime->text(), "9Hrs");
    EXPECT_EQ(game.PunchClockUPCost->text(), "25");
}

// The count is saved before the launch because the cap is worked out from it: 5 at no sale, as the
// new game test shows, and 15 at two.
TEST_F(ScreensTest, TwoSalesOfTheStoreRaiseTheCapToFifteen) {
    platform.store().SetInt("TimesPrestiged", 2);
    LaunchBakery();
    EXPECT_EQ(shell().MaxLevel, 15);
}

// From a start at 0, -884 is four fifths of -1105 after one frame. An approach that covers only a
// share of the rest each time never formally arrives, so the exact comparison with AWARDS_POS and
// the zero SlideSpeed rely on the snap.
TEST_F(ScreensTest, TheStripCoversFourFifthsOfTheWayPerFrameAndSnaps) {
    LaunchBakery();
    shell().AwardsClicked(true);
    EXPECT_EQ(shell().GetCurrentScreenIndex(), 3) << "the index follows the button at once";
    Frames(1);
    EXPECT_FLOAT_EQ(StripX(), -884);
    Frames(10);
    EXPECT_EQ(StripX(), GameMgr::AWARDS_POS);
    EXPECT_EQ(shell().SlideSpeed, 0);
}

TEST_F(ScreensTest, WithoutAnimationTheStripJumps) {
    // The switch is read from the save, so it has to be off before the launch; a single frame then
    // reaches the final position.
    platform.store().SetInt("animated", 0);
    LaunchBakery();
    shell().DisplayClicked(true);
    Frames(1);
    EXPECT_EQ(StripX(), GameMgr::DISPLAY_POS);
}

TEST_F(ScreensTest, ScreenIndexesAndUnknownTargets) {
    LaunchBakery();
    GameMgr& game = shell();
    const std::pair<void (GameMgr::*)(bool), int> buttons[] = {
        {&GameMgr::InventoryClicked, 1}, {&GameMgr::DisplayClicked, 2}, {&GameMgr::AwardsClicked, 3},
        {&GameMgr::PrestigeClicked, 4}, {&GameMgr::TasksClicked, 0}};
    // No frame runs between press and check, so the index must come from the target and not from
    // where the strip is. The recipes come last to show the index returning from 4 to 0.
    for (const auto& [press, index] : buttons) {
        (game.*press)(true);
        EXPECT_EQ(game.GetCurrentScreenIndex(), index);
    }
    // -10 is no screen's position, and an unknown target counts as the recipes, index 0.
    game.targetSlideX = -10;
    EXPECT_EQ(game.GetCurrentScreenIndex(), 0);
}

// The argument of TasksClicked decides about popups: true leaves the settings open, false closes
// the store popup.
TEST_F(ScreensTest, AQuietReturnToRecipesLeavesPopupsOpen) {
    LaunchBakery();
    shell().SettingsClicked();
    shell().TasksClicked(true);
    EXPECT_TRUE(shell().SettingPopupInst);
    shell().StoreClicked();
    EXPECT_FALSE(shell().SettingPopupInst) << "store and settings replace each other";
    shell().TasksClicked(false);
    EXPECT_FALSE(shell().StorePopupInst);
}

TEST_F(ScreensTest, LosingFocusSendsTheStripBackToTheRecipes) {
    LaunchBakery();
    shell().AwardsClicked(true);
    // The strip is first given time to leave the recipes; otherwise the last check would pass
    // without any move back.
    Frames(20);
    game().SetFocus(false);
    game().SetFocus(true);
    Frames(20);
    EXPECT_EQ(StripX(), GameMgr::TASK_POS);
}

TEST_F(ScreensTest, TheRateMePromptWaitsForASaleOfTheStoreAndComesOnce) {
    std::vector<TaskSO> recipes;
    for (int id = 0; id < 8; ++id) {
        recipes.push_back(Recipe(id));
        // With no dependency and a saved active flag, all eight recipes can be active from the
        // start.
        recipes.back().DependencyTaskID = -1;
        platform.store().SetInt("task" + std::to_string(id) + "active", 1);
    }
    platform.store().SetFloat("coins", 600);
    Launch(recipes);
    // Guards the negative check below: with too few active recipes, the prompt could be missing
    // for a reason other than the unsold store.
    ASSERT_GT(book().lastActiveTasks, 6);
    Frames(2);
    EXPECT_FALSE(platform.store().HasKey("RateMeShown")) << "never before the store was sold";

    // The field is changed in the running game without a relaunch, so the condition has to be
    // looked at again in a later frame.
    shell().TimesPrestiged = 1;
    Frames(1);
    EXPECT_EQ(platform.store().GetInt("RateMeShown"), 1);
}

TEST_F(ScreensTest, AGemDropFromASaleOfTheStorePlaysOnce) {
    // The launch moves the saved 30 gems into the dropper and sets the key to 0, which is why the
    // relaunch on the same save drops nothing.
    platform.store().SetInt("fromPrestige", 30);
    LaunchBakery();
    EXPECT_EQ(shell().gemsDropper->amountOfGems, 30);
    EXPECT_EQ(platform.store().GetInt("fromPrestige"), 0);
    Relaunch();
    EXPECT_EQ(shell().gemsDropper->amountOfGems, 0);
}

TEST_F(ScreensTest, ThePunchClockUpgradeGoesThroughTheGemConfirmation) {
    LaunchBakery();
    shell().UpgradePunchClock();
    EXPECT_EQ(wallet().gemsToConfirm, 0) << "24 gems short: the out-of-gems popup instead";
    wallet().AddGems(25, true);
    shell().UpgradePunchClock();
    // The upgrade passes through the wallet's confirmation, so level, labels, save and gems are
    // compared only after this press.
    wallet().ConfirmPressed();
    EXPECT_EQ(shell().PunchClockLVL, 2);
    EXPECT_EQ(platform.store().GetInt("PunchClockLVL"), 2);
    EXPECT_EQ(shell().PunchClockTitle->text(), "LVL 2 Punch Clock");
    EXPECT_EQ(shell().PunchClockUPCost->text(), "100");
    EXPECT_EQ(wallet().GetGems(), 0);
}

TEST_F(ScreensTest, TheEffectsChannelPlaysNothingWhileBusy) {
    LaunchBakery();
    // The launch may have played sounds already, so the test counts from here instead of from
    // zero.
    const auto before = platform.audio.effects.size();
    shell().PlaySFX(SoundClip{"a", 0.5f}, 0);
    shell().PlaySFX(SoundClip{"b", 0.5f}, 0);
    EXPECT_EQ(platform.audio.effects.size(), before + 1);
    // 0.6 seconds outlast the 0.5 second clip "a" and free the channel for "c"; "b" was dropped.
    game().RunFor(0.6);
    shell().PlaySFX(SoundClip{"c", 0.5f}, 0);
    EXPECT_EQ(platform.audio.effects.back(), "c");
}
