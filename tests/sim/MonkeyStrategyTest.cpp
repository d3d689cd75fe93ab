#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/view/Button.h"
#include "shell/GameMgr.h"
#include "sim/MonkeyStrategy.h"
#include "sim/SimBakery.h"

#include <gtest/gtest.h>

// Shut in the bakery's deletion, the monkey has two buttons in reach: the one that wipes the
// bakery and the one that keeps it. Over many seeds it always keeps it.
TEST(MonkeyStrategyTest, AnsweringTheDeletionItAlwaysKeepsTheBakery) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SimBakery bakery(seed);
        bakery.Play(1);
        {
            SceneScope scope(bakery.scene());
            GameMgr::Instance().SettingsClicked();
        }
        bakery.Frame();
        GameObject* erase = bakery.scene().Find("DeleteAllDataButton");
        ASSERT_TRUE(erase && bakery.game().Press(erase->id()));
        bakery.Frame();
        ASSERT_TRUE(bakery.scene().Find("DeleteAllDataConfirm"));

        MonkeyStrategy(seed).Act(bakery);
        bakery.Frame();
        EXPECT_FALSE(bakery.scene().Find("DeleteAllDataConfirm")) << "seed " << seed << ": the monkey answered";
        EXPECT_EQ(bakery.scene().loadCount(), 1) << "seed " << seed << ": the bakery was wiped";
    }
}
