/*
 * Checks the purchase of gift and event boxes with gems, from the weighted draw to the unlocked
 * recipe. A purchase starts at a method of TaskMgr, waits in a confirmation popup for the gems,
 * and on confirmation opens a gift box that holds the drawn recipe. The helpers walk that path and
 * close the box again, so a test can buy several in a row. The date given at launch decides
 * whether an event runs. Other tests follow the paths where nothing may be bought: no event,
 * weights too small, too few gems and a cancelled popup.
 */
#include "frame/view/DisplayLayer.h"
#include "frame/view/Text.h"
#include "gifts/GiftUnboxing.h"
#include "tests/gifts/EventFixture.h"

#include <memory>

namespace {

// Three weights of 10 give running sums of 10, 20 and 30. The sum must be greater than x, not
// equal to it, so 9 still draws the first station and 10 already the second. At 30 no sum is
// greater, and the result is null.
TEST(GiftDrawTest, TheFirstStationWhoseRunningWeightExceedsXIsDrawn) {
    // Sized once and never grown, because the stations keep pointers to these elements.
    std::vector<TaskSO> definitions(3);
    std::vector<std::unique_ptr<Task>> stations;
    std::vector<Task*> eligible;
    for (TaskSO& definition : definitions) {
        definition.GiftChance = 10;
        stations.push_back(std::make_unique<Task>());
        stations.back()->taskData = &definition;
        eligible.push_back(stations.back().get());
    }
    const std::pair<int, Task*> cases[] = {{1, eligible[0]},  {9, eligible[0]},  {10, eligible[1]}, {19, eligible[1]},
                                           {20, eligible[2]}, {29, eligible[2]}, {30, nullptr}};
    for (const auto& [x, drawn] : cases) {
        EXPECT_EQ(TaskMgr::DrawFor(eligible, x), drawn) << "x = " << x;
    }
}

class GiftPurchaseTest : public EventTest {
protected:
    // A failed ASSERT leaves this helper but not its caller, so Buy still checks for itself that a
    // box opened.
    void Confirm() {
        GameObject* popup = Popup("GemConfirm");
        ASSERT_NE(popup, nullptr) << "the gems are asked for";
        ASSERT_TRUE(popup->FindDescendant("ConfirmButton")->button()->Press());
    }
    std::vector<GiftUnboxing*> Showcases() { return game().scene().FindObjectsOfType<GiftUnboxing>(); }
    // Buys one box, confirms it and closes the gift box it opens; returns that gift box's recipe.
    Task* Buy(void (TaskMgr::*press)(), bool* duplicate = nullptr) {
        (book().*press)();
        Confirm();
        const std::vector<GiftUnboxing*> open = Showcases();
        EXPECT_EQ(open.size(), 1u);
        if (open.size() != 1) {
            return nullptr;
        }
        EXPECT_EQ(open[0]->gameObject().parent(), book().GiftCanvas);
        if (duplicate) {
            *duplicate = open[0]->duplicate;
        }
        // The recipe is read before its box is destroyed. The frame that runs afterwards clears
        // the box away, so that the next purchase finds exactly one open.
        Task* won = open[0]->giftItem;
        game().scene().Destroy(open[0]->gameObject());
        Frames(1);
        return won;
    }
};

TEST_F(GiftPurchaseTest, AGiftBoxForTwentyFiveGemsUnlocksARecipeAndADuplicateRaisesItsCap) {
    LaunchAt(At(2026, 6, 1), {Boxed(1, "Rose", TaskGroup::GIFT, 10), Boxed(2, "Plum", TaskGroup::GIFT, 0.5f)});
    wallet().AddGems(60, true);
    // Starts as true so that the false expected below must have come from the gift box.
    bool duplicate = true;
    Task* won = Buy(&TaskMgr::BuyGift, &duplicate);
    ASSERT_EQ(won, &Gift(0)) << "x runs from 1 to 9, all inside the first weight of 10";
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(wallet().GetGems(), 35);
    EXPECT_TRUE(Gift(0).Purchased);
    EXPECT_TRUE(Gift(0).TaskCanvas->enabled());
    EXPECT_EQ(Store().GetInt("GiftTasks0purchased"), 1);
    EXPECT_EQ(book().GiftsText->text(), "1/2");
    EXPECT_EQ(book().lastActiveGifts, 1);
    EXPECT_EQ(book().GetListOfGiftTasksUnlocked(), std::vector<Task*>{&Gift(0)});
    EXPECT_EQ(book().GetGiftTasksUnlocked(), 1);
    EXPECT_EQ(Store().GetInt("StatsMan_TotalGiftsUnlocked"), 1);

    // The draw can again reach only Rose. Being owned already, it gains a level of cap, from 1 to
    // 2, and the counts of unlocked gifts stay as they are.
    won = Buy(&TaskMgr::BuyGift, &duplicate);
    EXPECT_EQ(won, &Gift(0));
    EXPECT_TRUE(duplicate);
    EXPECT_EQ(Gift(0).maxGiftLevel, 2);
    EXPECT_EQ(Store().GetInt("GiftTasks0maxGiftLevel"), 2);
    EXPECT_EQ(book().GiftsText->text(), "1/2");
    EXPECT_EQ(Store().GetInt("StatsMan_TotalGiftsUnlocked"), 1) << "a duplicate unlocks nothing";
    EXPECT_TRUE(log.Saw("Name: Rose is now lvl: 2"));
}

TEST_F(GiftPurchaseTest, ADuplicateRescalesTheUpgradeProgressToTheNewCap) {
    LaunchAt(At(2026, 6, 1));
    Task& rose = Gift(0);
    rose.currentLevel = 3;
    rose.maxGiftLevel = 3;
    rose.SpeedProgressPercentage = 60;
    rose.CostProgressPercentage = 30;
    rose.QualityProgressPercentage = 90;
    // Raises the cap from 3 to 4 and keeps the level, so progress measured against the cap shrinks
    // to 3/4: 60 becomes 45, 30 becomes 22.5 and 90 becomes 67.5.
    rose.AddGiftLevel();
    EXPECT_EQ(rose.maxGiftLevel, 4);
    EXPECT_EQ(rose.currentLevel, 3);
    EXPECT_EQ(rose.LVLText->text(), "LVL 3");
    EXPECT_FLOAT_EQ(rose.SpeedProgressPercentage, 45);
    EXPECT_FLOAT_EQ(rose.CostProgressPercentage, 22.5f);
    EXPECT_FLOAT_EQ(rose.QualityProgressPercentage, 67.5f);
}

TEST_F(GiftPurchaseTest, TheWinterEventBoxDrawsOnlyWinterRecipesWhichTheEventsFilterLists) {
    LaunchAt(At(2026, 12, 20, 12));
    wallet().AddGems(2000, true);
    for (int i = 0; i < 12; ++i) {
        Task* won = Buy(&TaskMgr::BuyEventGift);
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(won->taskData->group, TaskGroup::WINTER) << won->taskData->Name;
    }
    // Twelve boxes at 100 gems each take 1200 of the 2000. Duplicates cost the same as new
    // recipes.
    EXPECT_EQ(wallet().GetGems(), 800);
    EXPECT_FALSE(Event(0).Purchased);
    EXPECT_FALSE(Event(1).Purchased);
    EXPECT_EQ(book().GetEventTasksUnlocked(static_cast<int>(TaskGroup::WINTER)), 2) << "twelve draws of two";
    EXPECT_EQ(events().eventHUDValue->text(), "2/2");
    EXPECT_EQ(book().GetListOfEventTasksUnlocked(), (std::vector<Task*>{&Event(2), &Event(3)}));

    book().SortByEvent();
    // The two unlocked winter recipes take the first two slots, 150 apart. Rows that the filter
    // leaves out are parked at y = 200000, far away from the list.
    EXPECT_FLOAT_EQ(Event(2).gameObject().localPosition().y, -120);
    EXPECT_FLOAT_EQ(Event(3).gameObject().localPosition().y, -270);
    EXPECT_FLOAT_EQ(Event(0).gameObject().localPosition().y, 200000);
    EXPECT_FLOAT_EQ(Station(0).gameObject().localPosition().y, 200000);
}

TEST_F(GiftPurchaseTest, NoGemIsAskedForWhenNothingCanBeDrawn) {
    struct Case {
        const char* what;
        Tick now;
        std::vector<TaskSO> gifts;
        void (TaskMgr::*press)();
        const char* line;
    };
    // The second case shows that weights above 0 are not enough: a sum of 1.5 leaves nothing to
    // draw, so the purchase has to stop before the popup.
    const Case cases[] = {
        {"an event box with no event running", At(2026, 6, 1), DefaultGifts(), &TaskMgr::BuyEventGift, "No event runs"},
        {"a gift box whose weights add up to 1.5",
         At(2026, 6, 1),
         {Boxed(1, "Rose", TaskGroup::GIFT, 1), Boxed(2, "Plum", TaskGroup::GIFT, 0.5f)},
         &TaskMgr::BuyGift,
         "The gift box has no recipe to draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the 500 gems of one case would still be in the save of the next, and the
        // exact check on the balance would fail.
        ClearSave();
        LaunchAt(c.now, c.gifts);
        wallet().AddGems(500, true);
        log.Expect(c.line);
        (book().*c.press)();
        EXPECT_EQ(Popup("GemConfirm"), nullptr);
        EXPECT_EQ(wallet().gemsToConfirm, 0);
        EXPECT_EQ(wallet().GetGems(), 500);
        // Checked inside the loop so that each case has to log its own line.
        log.Verify();
    }
}

TEST_F(GiftPurchaseTest, TooFewGemsOpenTheOutOfGemsPopupAndACancelledBoxBuysNothing) {
    LaunchAt(At(2026, 12, 20, 12));
    // One gem short of the event box's 100, yet enough for the gift box at 25, so the same balance
    // reaches both popups.
    wallet().AddGems(99, true);
    book().BuyEventGift();
    EXPECT_NE(Popup("OutOfGemsPopup"), nullptr);
    EXPECT_EQ(Popup("GemConfirm"), nullptr);
    game().scene().Destroy(*Popup("OutOfGemsPopup"));
    Frames(1);

    book().BuyGift();
    ASSERT_NE(Popup("GemConfirm"), nullptr);
    ASSERT_TRUE(Popup("GemConfirm")->FindDescendant("CancelButton")->button()->Press());
    // Runs a frame after the cancel, so a gift box opened by mistake would have had time to
    // appear.
    Frames(1);
    EXPECT_EQ(wallet().GetGems(), 99);
    EXPECT_TRUE(Showcases().empty());
    EXPECT_FALSE(Gift(0).Purchased || Gift(1).Purchased);
}

} // namespace
