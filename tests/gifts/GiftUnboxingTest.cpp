/*
 * Takes a gift box from its fall to the press that closes it, and checks at chosen moments what is
 * on screen, what was played and how loud the music is. Present puts a box on the gift layer with
 * its prize set; the tests then press OpenBtn, let game time run and press ContinueBtn.
 * Giftanimated chooses between the timed sequence and an immediate reveal, and the last two tests
 * turn it off so that they need not run the clock.
 */
#include "gifts/GiftUnboxing.h"
#include "shell/SettingsMgr.h"
#include "tests/inventory/InventoryFixture.h"

#include <algorithm>
#include <string>

namespace {

TaskSO RoseCake() {
    TaskSO recipe = Recipe(1);
    recipe.Name = "Rose Cake";
    recipe.MainPic = "art/desserts/rose_cake.svg";
    recipe.group = TaskGroup::GIFT;
    recipe.GiftChance = 1;
    recipe.DependencyTaskID = -1;
    return recipe;
}

class GiftUnboxingTest : public InventoryTest {
protected:
    void SetUp() override { Launch({Dessert(0, "Tart")}, {RoseCake()}); }

    // A gift box as its callers make one: created under the gift layer, its prize set before it starts.
    GiftUnboxing& Present(GIFT_TYPE type, Task* recipe, bool duplicate, int coins, int gems) {
        GameObject& popup = game().scene().Instantiate(inventory().HourlyGiftShowcase, inventory().GiftCanvas);
        GiftUnboxing& box = *popup.GetBehaviour<GiftUnboxing>();
        box.Init(recipe, duplicate, type, coins, gems);
        Frames(1);
        // The reference is good only while the popup lives. After Continue and one more frame the
        // gift layer is empty, so the box must not be touched again.
        return box;
    }
    static float Y(const GameObject* object) { return object->localPosition().y; }
    // Searches the whole list of recorded effects, so it tells that a clip was played at some
    // point, not when or how often.
    bool Played(const std::string& clip) const {
        return std::ranges::count(platform.audio.effects, clip) > 0;
    }
    bool Animating() { return game().scene().scheduler().animating(); }
    // The null check comes first, so a missing button fails the assertion instead of being
    // dereferenced. A failed ASSERT leaves only this helper; the calling test runs on.
    static void Press(GameObject* button) { ASSERT_TRUE(button && button->button()->Press()); }
};

TEST_F(GiftUnboxingTest, TheBoxFallsOpensInAFlashAndRevealsARecipeWithItsBadge) {
    GiftUnboxing& box = Present(GIFT, &Gift(0), true, 0, 0);
    const float musicVolume = SettingsMgr::Instance().volume;
    EXPECT_FLOAT_EQ(platform.audio.musicVolume, musicVolume * 0.05f) << "the music is lowered from the start";
    EXPECT_TRUE(Played("gift_fall"));
    EXPECT_TRUE(Animating());
    EXPECT_GT(Y(box.FullBox), box.BoxIn.y) << "the box starts above its rest";
    EXPECT_FALSE(Shown(box.TitleBox));
    EXPECT_FALSE(Shown(box.ContinueBtn));

    game().RunFor(0.5);
    EXPECT_EQ(box.FullBox->localPosition(), box.BoxIn);
    EXPECT_EQ(box.OpenBtn->localPosition(), box.OpenIn);
    EXPECT_FALSE(Animating());

    Press(box.OpenBtn);
    EXPECT_FALSE(Shown(box.OpenBtn));
    // Half of the build-up: 1.6 of about 3.2 seconds gives an alpha near 0.5.
    game().RunFor(1.6);
    EXPECT_TRUE(Animating());
    EXPECT_NEAR(box.WhiteFade->color().a, 0.5f, 0.1f) << "the flash builds up over about 3.2 seconds";
    EXPECT_TRUE(Shown(box.FullBox));
    EXPECT_FALSE(Shown(&box.Item->gameObject()));

    game().RunFor(8);
    EXPECT_FALSE(Animating());
    EXPECT_FALSE(Shown(box.FullBox));
    EXPECT_TRUE(Shown(box.BoxFront));
    EXPECT_TRUE(Shown(box.BoxBack));
    EXPECT_EQ(box.Title->text(), "Rose Cake");
    EXPECT_EQ(box.Item->picture(), "art/desserts/rose_cake.svg");
    EXPECT_EQ(box.TitleBox->localPosition(), box.TitleIn);
    EXPECT_FLOAT_EQ(box.WhiteFade->color().a, 0) << "the flash has cleared";
    EXPECT_TRUE(Shown(box.LvlUp));
    EXPECT_NEAR(box.LvlUp->localScale().x, 0.9f, 1e-4f) << "the badge overshoots to 1.2 and settles at 0.9";
    EXPECT_TRUE(Shown(box.ContinueBtn));
    EXPECT_TRUE(Played("gift_open"));
    EXPECT_TRUE(Played("gift_show"));

    Press(box.ContinueBtn);
    Frames(1);
    // Closing raises the music from 0.05 of the setting to 0.5 of it, not to the full setting.
    EXPECT_FLOAT_EQ(platform.audio.musicVolume, musicVolume * 0.5f);
    EXPECT_TRUE(inventory().GiftCanvas->children().empty());
}

TEST_F(GiftUnboxingTest, ARecipeWonForTheFirstTimeShowsNoBadge) {
    GiftUnboxing& box = Present(GIFT, &Gift(0), false, 0, 0);
    game().RunFor(0.5);
    Press(box.OpenBtn);
    game().RunFor(8);
    // Shows that the reveal has finished, so the missing badge is not merely one that has yet to
    // appear.
    EXPECT_TRUE(Shown(box.ContinueBtn));
    EXPECT_FALSE(Shown(box.LvlUp));
}

TEST_F(GiftUnboxingTest, WithAnimationsOffTheBoxRestsAndThePrizeShowsAtOnce) {
    // Set before Present, because the box must already be at rest after its first frame.
    SettingsMgr::Instance().Giftanimated = false;
    GiftUnboxing& box = Present(GIFT, &Gift(0), true, 0, 0);
    EXPECT_EQ(box.FullBox->localPosition(), box.BoxIn);
    EXPECT_EQ(box.OpenBtn->localPosition(), box.OpenIn);
    Press(box.OpenBtn);
    EXPECT_TRUE(Shown(box.ContinueBtn));
    EXPECT_TRUE(Shown(&box.Item->gameObject()));
    EXPECT_EQ(box.TitleBox->localPosition(), box.TitleIn);
    EXPECT_FLOAT_EQ(box.LvlUp->localScale().x, 1) << "a duplicate's badge at full size";
    EXPECT_FALSE(Animating());
}

TEST_F(GiftUnboxingTest, EachKindOfGiftHasItsTitlePictureAndBoxLooks) {
    SettingsMgr::Instance().Giftanimated = false;
    struct Case {
        GIFT_TYPE type;
        bool recipe;
        int coins, gems;
        const char* title;
        const char* picture;
        const char* box;
    };
    const Case cases[] = {
        {HOURLY, false, 0, 1, "1 Gem", "art/ui/gem.svg", "art/gifts/hourly_full.svg"},
        {HOURLY, false, 0, 3, "3 Gems", "art/ui/gem.svg", "art/gifts/hourly_full.svg"},
        {HOURLY, false, 1500, 0, "1.5k Coins", "art/ui/coin.svg", "art/gifts/hourly_full.svg"},
        {GIFT, true, 0, 0, "Rose Cake", "art/desserts/rose_cake.svg", "art/gifts/gift_full.svg"},
        // With no event running an event box looks like a gift box.
        {EVENT, true, 0, 0, "Rose Cake", "art/desserts/rose_cake.svg", "art/gifts/gift_full.svg"},
    };
    for (const Case& c : cases) {
        // Hourly gifts pay coins or gems and carry no recipe, hence the null.
        GiftUnboxing& box = Present(c.type, c.recipe ? &Gift(0) : nullptr, false, c.coins, c.gems);
        EXPECT_EQ(box.GiftFullImage->picture(), c.box) << c.title;
        // Swaps the four letters of "full" for "front", so "art/gifts/hourly_full.svg" becomes
        // "art/gifts/hourly_front.svg".
        const std::string half = std::string(c.box).replace(std::string(c.box).find("full"), 4, "front");
        EXPECT_EQ(box.GiftFrontImage->picture(), half) << c.title;
        Press(box.OpenBtn);
        EXPECT_EQ(box.Title->text(), c.title);
        EXPECT_EQ(box.Item->picture(), c.picture) << c.title;
        // Closes the box and lets a frame remove it, so the next case starts on an empty gift
        // layer.
        box.Continue();
        Frames(1);
    }
}

} // namespace
