#include "frame/core/Scene.h"
#include "shell/GameMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

namespace {

// The authored scene with a player too poor to pay any gem price.
class PopupModalityTest : public BakeryTest {
protected:
    void SetUp() override {
        Launch({Recipe(0)});
        ASSERT_EQ(wallet().GetGems(), 0);
    }
    GameObject* Control(const char* name) { return game().scene().Find(name); }
    int OpenCount(const char* name) {
        int count = 0;
        for (GameObject* popup : game().scene().popups()) {
            count += popup->name() == name && popup->Shown() ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(PopupModalityTest, TheNotEnoughGemsPopupHoldsEveryTapUntilItIsClosed) {
    shell().PrestigeClicked(true);
    Frames(1);
    Press(Control("UpgradePunchClock"));
    Frames(1);
    ASSERT_EQ(OpenCount("OutOfGemsPopup"), 1);

    // Neither the screen buttons nor the gem price behind the popup take a tap.
    EXPECT_FALSE(game().Press(Control("RecipesButton")->id()));
    EXPECT_FALSE(game().Press(Control("UpgradePunchClock")->id()));
    Frames(30);
    EXPECT_EQ(shell().GetCurrentScreenIndex(), 4);
    EXPECT_EQ(OpenCount("OutOfGemsPopup"), 1);

    // Escape is its OK; then the screens answer again.
    EXPECT_TRUE(game().Escape());
    Frames(1);
    EXPECT_EQ(OpenCount("OutOfGemsPopup"), 0);
    Press(Control("RecipesButton"));
}

TEST_F(PopupModalityTest, TheSameQuestionAskedTwiceShowsOnePopup) {
    wallet().ShowNotEnoughGems();
    wallet().ShowNotEnoughGems();
    Frames(1);
    EXPECT_EQ(OpenCount("OutOfGemsPopup"), 1);
}
