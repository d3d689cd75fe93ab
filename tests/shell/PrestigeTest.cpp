/*
 * Checks the sale of the store from its arithmetic to the rebuilt bakery: the levels needed, the
 * gem reward, the confirmation popup, and what is reset or carried over. The fixture writes owned
 * recipes into the save, launches, and then sells the way a player does, through the sell screen,
 * its button and the confirmation. The sale is finished by the frames that follow the confirming
 * press, so tests run those before they look at the new bakery. One test cuts the process off on
 * either side of that frame to show that the save holds the old state or the new one, never a
 * mixture.
 */
#include "frame/core/GameObject.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/StoreKey.h"
#include "frame/view/Button.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "shell/GameMgr.h"
#include "shell/PrestigeFigures.h"
#include "shell/SellStoreConfirm.h"
#include "tests/inventory/InventoryFixture.h"
#include "wallet/StoreSellAnim.h"

#include <limits>
#include <string>
#include <vector>

namespace {

// Covers the figures without a bakery, so that the screen tests below can rely on them.
TEST(PrestigeFiguresTest, WholeNumberFiguresOfTheSale) {
    struct Row {
        int total, unlockables, maxLevel;
        int capacity, required, reward, best;
        bool canSell, maxed;
    };
    // Capacity is unlockables x cap, 8 x 5 = 40. The requirement is 60 % of it, 24, and the best
    // reward is the remaining 16. The reward is the total less the requirement but at least 1, so
    // totals of 24 and 23 both give 1 and CanSell alone tells them apart. With nothing to unlock,
    // 0 of 0 counts as both sellable and maxed, yet best stays 0.
    const Row cases[] = {
        {30, 8, 5, 40, 24, 6, 16, true, false},
        {40, 8, 5, 40, 24, 16, 16, true, true},
        {24, 8, 5, 40, 24, 1, 16, true, false},
        {23, 8, 5, 40, 24, 1, 16, false, false},
        // 7 x 5 = 35: 60 % and 40 % truncate.
        {30, 7, 5, 35, 21, 9, 14, true, false},
        {0, 0, 5, 0, 0, 1, 0, true, true},
    };
    for (const Row& c : cases) {
        const PrestigeFigures f = PrestigeFigures::From(c.total, c.unlockables, c.maxLevel);
        EXPECT_EQ(f.capacity, c.capacity) << c.total << " of " << c.unlockables << " x " << c.maxLevel;
        EXPECT_EQ(f.required, c.required) << c.total << " of " << c.unlockables << " x " << c.maxLevel;
        EXPECT_EQ(f.reward, c.reward) << c.total << " of " << c.unlockables << " x " << c.maxLevel;
        EXPECT_EQ(f.best, c.best) << c.total << " of " << c.unlockables << " x " << c.maxLevel;
        EXPECT_EQ(f.CanSell(), c.canSell) << c.total << " of " << c.unlockables << " x " << c.maxLevel;
        EXPECT_EQ(f.Maxed(), c.maxed) << c.total << " of " << c.unlockables << " x " << c.maxLevel;
    }
    // The product of the two largest ints does not fit an int, so capacity stops at 2147483647. 60
    // % of that, truncated, is 1288490188, and the reward is what remains of the total.
    const int most = std::numeric_limits<int>::max();
    const PrestigeFigures huge = PrestigeFigures::From(most, most, most);
    EXPECT_EQ(huge.capacity, most) << "a hostile save is held, not overflowed";
    EXPECT_EQ(huge.required, 1288490188);
    EXPECT_EQ(huge.reward, most - 1288490188);
}

// Turns an ordinary test recipe into a gift recipe. The id is its place among the recipes; the
// save counts gift recipes separately, so id 10 is stored as GiftTasks 0.
TaskSO GiftRecipe(int id) {
    TaskSO recipe = Recipe(id);
    recipe.Name = "Gift" + std::to_string(id);
    recipe.group = TaskGroup::GIFT;
    recipe.GiftChance = 10;
    recipe.DependencyTaskID = -1;
    return recipe;
}

// Only the beginnings of the two screen texts: the test looks for them at position 0 and leaves
// the rest of the text open.
const std::string NOT_GROWN_START = "Your bakery has not grown enough yet. \n<b><color=#ff00ffff>Master</color></b>";
const std::string SELL_START = "Sell your store and start a new venture.";

// Eight recipes available at the first cap (capacity 40, required 24, best reward 16), one that
// needs level 10 and one that needs a sale, and a gift recipe.
class PrestigeTest : public InventoryTest {
protected:
    // LaunchAt sets the clock to this before the bakery starts, so a time stored by the sale can
    // be compared exactly.
    static constexpr Tick SALE_TIME = 638000000000000000;

    // Owns recipes 0, 1, ... at these levels in the save, and a gift recipe at level 7.
    void LaunchAt(const std::vector<int>& levels) {
        // The save is filled before the launch because the stations take their levels from it.
        // Recipes beyond the end of the list stay unowned. The gift recipe's level 7 is not part
        // of the totals the tests expect: eight recipes at level 3 make 24, not 31.
        for (int id = 0; id < static_cast<int>(levels.size()); ++id) {
            Own(platform.store(), "task", id, levels[static_cast<std::size_t>(id)]);
        }
        Own(platform.store(), "GiftTasks", 0, 7);
        platform.store().SetInt("GiftTasks0maxGiftLevel", 7);
        platform.clock.Set(SALE_TIME);
        std::vector<TaskSO> regular;
        for (int id = 0; id < 10; ++id) {
            regular.push_back(Recipe(id));
        }
        // At a cap of 5 no recipe can reach level 10, and nothing has been sold yet, so recipes 8
        // and 9 stay out of the first capacity. After one sale the cap is 10 and both count.
        regular[8].DependencyLvl = 10;
        regular[9].DependencyPrestige = 1;
        Launch(regular, {GiftRecipe(10)});
    }

    // Writes one bought recipe into the store and leaves running stations alone, so a bakery that
    // is already open sees it only after a relaunch.
    static void Own(KeyValueStore& store, const std::string& prefix, int index, int level) {
        store.SetInt(StoreKey(prefix, index, "active"), 1);
        store.SetInt(StoreKey(prefix, index, "purchased"), 1);
        store.SetFloat(StoreKey(prefix, index, "cost"), 1);
        store.SetFloat(StoreKey(prefix, index, "speed"), 100);
        store.SetInt(StoreKey(prefix, index, "currentLevel"), level);
        store.SetInt(StoreKey(prefix, index, "MaxValues"), 4);
    }

    // ASSERT_TRUE returns from this helper only, so after a missing control the calling test goes
    // on with its next line.
    static void Press(GameObject* control) {
        ASSERT_TRUE(control && control->button()) << "a control with a button";
        control->button()->Press();
    }

    // The sell screen, then its sell button: the open confirmation, or none.
    SellStoreConfirm* OpenConfirm() {
        // The screen is opened first because that is where the figures are measured again from the
        // current levels. The result is null when no confirmation opened, so callers assert on it
        // before use.
        shell().PrestigeClicked(true);
        Press(shell().PrestigeBtn);
        GameObject* popup = shell().PrestigeConfirmInst.get();
        return popup ? popup->GetBehaviour<SellStoreConfirm>() : nullptr;
    }

    void PressConfirm(SellStoreConfirm& popup) { Press(popup.gameObject().FindDescendant("ConfirmButton")); }

    // Sells through the screen, then lets the rebuilt bakery start.
    void Sell() {
        SellStoreConfirm* popup = OpenConfirm();
        ASSERT_TRUE(popup);
        PressConfirm(*popup);
        Frames(2);
    }

    static bool Shown(GameObject* object) { return object && object->activeSelf(); }
};

} // namespace

TEST_F(PrestigeTest, TheScreenMeasuresTheLevelsAndOpensTheSaleFromTheRequirement) {
    struct Row {
        std::vector<int> levels;
        const char* progress;
        float bar;
        const char* reward;
        bool usable;
        // Refers to one of the two namespace constants, which outlive the cases.
        const std::string& text;
    };
    // The first seven levels add up to 21, and the last one decides: 23 is one short of the
    // requirement, 24 meets it exactly. Below the requirement the reward reads "--", although the
    // figures would still give 1.
    const Row cases[] = {
        {{3, 3, 3, 3, 3, 3, 3, 2}, "23/40 LVLs", 57.5f, "--", false, NOT_GROWN_START},
        {{3, 3, 3, 3, 3, 3, 3, 3}, "24/40 LVLs", 60, "1", true, SELL_START},
        {{5, 5, 5, 5, 4, 2, 2, 2}, "30/40 LVLs", 75, "6", true, SELL_START},
    };
    for (const Row& c : cases) {
        ClearSave();
        LaunchAt(c.levels);
        shell().PrestigeClicked(true);
        EXPECT_EQ(shell().PrestigeProgressText->text(), c.progress);
        EXPECT_FLOAT_EQ(shell().PrestigeProgress->GetPercentage(), c.bar) << c.progress;
        EXPECT_EQ(shell().PrestigeRequiredText->text(), "24") << c.progress;
        EXPECT_EQ(shell().PrestigeRewardText->text(), c.reward) << c.progress;
        EXPECT_EQ(shell().PrestigeBtn->button()->interactable(), c.usable) << c.progress;
        EXPECT_EQ(shell().PrestigeText->text().rfind(c.text, 0), 0u) << c.progress;
        // Calls the popup directly, past the button, so the requirement has to be checked there as
        // well and not just by disabling the button.
        shell().ShowPrestigePopup();
        EXPECT_EQ(static_cast<bool>(shell().PrestigeConfirmInst), c.usable) << c.progress;
    }
}

TEST_F(PrestigeTest, TheConfirmationNamesTheRewardAndWhatWaitingWouldBring) {
    struct Row {
        std::vector<int> levels;
        const char* reward;
        std::string wait;
    };
    // Levels of 30 out of 40 pay 6 now, and the text holds out the 16 of a full bar. At 40 the
    // reward is already the best one, so the text changes.
    const Row cases[] = {
        {{5, 5, 5, 5, 4, 2, 2, 2}, "6",
         "You could earn <color=\"blue\">16 gems </color> by waiting until your bar is full before selling your store."},
        {{5, 5, 5, 5, 5, 5, 5, 5}, "16", "You've maximized your profits by filling up your bar!"},
    };
    for (const Row& c : cases) {
        ClearSave();
        LaunchAt(c.levels);
        SellStoreConfirm* popup = OpenConfirm();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->PrestigePopupRewardText->text(), c.reward);
        EXPECT_EQ(popup->PrestigePopupWaitText->text(), c.wait);
        EXPECT_EQ(std::to_string(shell().NextPrestigeRewardSize), c.reward);
        Press(popup->gameObject().FindDescendant("CancelButton"));
        Frames(1);
        EXPECT_FALSE(shell().PrestigeConfirmInst) << "cancelled";
        EXPECT_EQ(shell().TimesPrestiged, 0) << "cancelled";
    }
}

TEST_F(PrestigeTest, ThePictureFollowsTheRewardSize) {
    LaunchAt({1});
    struct Row {
        int reward;
        const char* picture;
    };
    // The rewards sit on both sides of each limit: the crate from 400, the bag from 100 to 399,
    // the gem below 100. No row expects the chest, which is still checked to stay hidden.
    const Row cases[] = {{400, "PrestigePopupCrate"}, {399, "PrestigePopupBag"}, {100, "PrestigePopupBag"},
                          {99, "PrestigePopupGem"},    {1, "PrestigePopupGem"}};
    for (const Row& c : cases) {
        // The level of the one owned recipe alone makes the total: the reward is that less 24.
        Station(0).currentLevel = c.reward + 24;
        // Opening the screen anew picks up the level just set. The first row has level 424 and
        // pays 400, so the reward is not held at the 16 that a full bar would give.
        SellStoreConfirm* popup = OpenConfirm();
        ASSERT_TRUE(popup);
        for (GameObject* picture : {popup->PrestigePopupCrate, popup->PrestigePopupChest, popup->PrestigePopupGem,
                                    popup->PrestigePopupBag}) {
            EXPECT_EQ(Shown(picture), picture->name() == c.picture) << picture->name() << " at " << c.reward;
        }
        popup->Cancel();
        Frames(1);
    }
}

TEST_F(PrestigeTest, ASaleResetsTheBakeryKeepsWhatCarriesOverAndRebuildsItAtTheHigherCap) {
    LaunchAt({5, 5, 5, 5, 5, 5, 5, 5});
    wallet().AddCoins(1000, true);
    wallet().AddGems(10, true);
    // The tray count is set in the save and in the running inventory, so both agree on 3 before
    // the sale brings it down to 1.
    Store().SetInt("numBakingTrays", 3);
    inventory().numBakingTrays = 3;
    Stack("Recipe1", RARE, 4);
    Case(0).Unlock();
    inventory().DisplayItem(*EntryOf("Recipe1", RARE));
    Stack("Recipe2", EPIC, 2);
    Station(3).taskSettings[0] = TRAY;
    Station(3).WorkerHired[0] = true;
    // Puts the tray option and the hired worker into the save. The sale has to keep the first and
    // drop the second, which shows only if both were there.
    Station(3).Save();
    ASSERT_TRUE(Case(0).hasItem);

    Sell();

    // The launch was the first load and the sale adds exactly one.
    EXPECT_EQ(game().scene().loadCount(), 2) << "the scene was rebuilt";
    EXPECT_EQ(shell().TimesPrestiged, 1);
    EXPECT_EQ(shell().MaxLevel, 10);
    EXPECT_EQ(wallet().GetGems(), 26) << "the reward of a full bar, 16";
    EXPECT_EQ(wallet().GetCoins(), 0);
    EXPECT_EQ(shell().gemsDropper->amountOfGems, 16) << "the gem shower greets the new bakery";
    EXPECT_EQ(Store().GetInt("fromPrestige"), 0) << "and plays once";
    EXPECT_EQ(Store().GetInt("StatsMan_StoresMaxxed"), 1) << "every available recipe was at the cap";
    EXPECT_EQ(Store().GetTicks("TimeOfLastHourlyTicks"), SALE_TIME - 3000000000);

    EXPECT_TRUE(Station(0).Purchased) << "the first recipe is always owned";
    EXPECT_EQ(Station(0).currentLevel, 1);
    EXPECT_FALSE(Station(3).Purchased);
    EXPECT_EQ(Station(3).currentLevel, 1);
    EXPECT_FALSE(Station(3).WorkerHired[0]);
    EXPECT_EQ(Station(3).taskSettings[0], TRAY) << "options for special bakes carry over";
    EXPECT_TRUE(Gift(0).Purchased);
    EXPECT_EQ(Gift(0).currentLevel, 7) << "gift recipes keep everything";
    EXPECT_TRUE(Shown(Station(0).Coffee)) << "coffee boosts come with the first sale";

    EXPECT_EQ(inventory().numBakingTrays, 1);
    EXPECT_EQ(inventory().numOccupiedBakingTrays, 0);
    EXPECT_EQ(inventory().GetCount("Recipe2", EPIC), 0);
    EXPECT_EQ(inventory().GetCount("Recipe1", RARE), 0);
    EXPECT_TRUE(Case(0).unlocked) << "cases bought stay bought";
    EXPECT_FALSE(Case(0).hasItem) << "their desserts are discarded";

    // Station 3 also stands at level 1, but unowned recipes add nothing. The total is therefore
    // the 1 of the first recipe, against 10 recipes x cap 10.
    shell().PrestigeClicked(true);
    EXPECT_EQ(shell().PrestigeProgressText->text(), "1/100 LVLs")
        << "ten recipes at cap 10: the one needing level 10 and the one needing a sale count now";
}

TEST_F(PrestigeTest, ASecondSaleRaisesTheCapAgainAndOffersTheConveyorBelt) {
    LaunchAt({3, 3, 3, 3, 3, 3, 3, 3});
    // A total of 24 is exactly the requirement, so this sale pays the minimum of 1 gem.
    Sell();
    ASSERT_EQ(shell().MaxLevel, 10);
    Steps(1);
    EXPECT_FALSE(Shown(Station(0).DistributorBtn)) << "the belt waits for a second sale";
    EXPECT_EQ(Store().GetInt("StatsMan_StoresMaxxed"), 0) << "24 of 40 is not a maxed store";
    for (int id = 0; id < 10; ++id) {
        // Recipe 8 shows once recipe 7 reaches level 10.
        Own(Store(), "task", id, id == 7 ? 10 : 6);
    }
    // The new levels are in the store alone until this loads them: nine recipes at 6 and one at 10
    // make 64.
    Relaunch();
    ASSERT_EQ(book().GetTotalLevels(), 64);

    Sell();

    EXPECT_EQ(shell().TimesPrestiged, 2);
    EXPECT_EQ(shell().MaxLevel, 15);
    EXPECT_EQ(wallet().GetGems(), 5) << "1, then 64 less the 60 required of ten recipes at cap 10";
    Relaunch();
    EXPECT_EQ(shell().MaxLevel, 15) << "the cap follows the saved count at start";
    Steps(1);
    EXPECT_TRUE(Shown(Station(0).DistributorBtn));
}

TEST_F(PrestigeTest, RepeatedPressesSellOnce) {
    LaunchAt({5, 5, 5, 5, 4, 2, 2, 2});
    SellStoreConfirm* popup = OpenConfirm();
    ASSERT_TRUE(popup);
    // Pressed again with the confirmation already open, which must not stack a second one.
    Press(shell().PrestigeBtn);
    EXPECT_EQ(game().scene().FindObjectsOfType<SellStoreConfirm>().size(), 1u) << "the confirmation opens once";

    // Four attempts follow without a frame in between, so the sale has begun but the old scene and
    // its popup are still there. Were the sale to run twice, the gems would be 12 instead of 6.
    popup->Prestige();
    popup->Confirm();
    Press(popup->gameObject().FindDescendant("ConfirmButton"));
    Press(shell().PrestigeBtn);
    EXPECT_FALSE(shell().PrestigeConfirmInst) << "no new confirmation while the sale runs";
    Frames(2);

    EXPECT_EQ(shell().TimesPrestiged, 1);
    EXPECT_EQ(wallet().GetGems(), 6);
}

TEST_F(PrestigeTest, AStoreKilledDuringTheSaleReopensWholeOldOrNew) {
    LaunchAt({5, 5, 5, 5, 4, 2, 2, 2});
    wallet().AddCoins(1000, true);
    Stack("Recipe1", RARE, 4);
    // Commits the coins and the stack first. Otherwise the kill would lose them too, and the count
    // taken next would not be the one just before the sale.
    Frames(1);
    const int commits = backend.commitCount();

    SellStoreConfirm* popup = OpenConfirm();
    ASSERT_TRUE(popup);
    PressConfirm(*popup);
    ASSERT_EQ(backend.commitCount(), commits) << "nothing of the sale is kept before the frame ends";
    KillAndRelaunch();

    EXPECT_EQ(shell().TimesPrestiged, 0) << "the old bakery, whole";
    EXPECT_EQ(wallet().GetCoins(), 1000);
    EXPECT_EQ(wallet().GetGems(), 0);
    EXPECT_EQ(Station(3).currentLevel, 5);
    EXPECT_EQ(inventory().GetCount("Recipe1", RARE), 4);
    EXPECT_EQ(shell().gemsDropper->amountOfGems, 0);

    popup = OpenConfirm();
    ASSERT_TRUE(popup);
    PressConfirm(*popup);
    // A single frame is enough to commit the whole sale, including the note that makes the gem
    // shower play after the restart.
    Frames(1);
    KillAndRelaunch();

    EXPECT_EQ(shell().TimesPrestiged, 1) << "the new bakery, whole, from the sale's one frame";
    EXPECT_EQ(shell().MaxLevel, 10);
    EXPECT_EQ(wallet().GetCoins(), 0);
    EXPECT_EQ(wallet().GetGems(), 6);
    EXPECT_FALSE(Station(3).Purchased);
    EXPECT_EQ(inventory().GetCount("Recipe1", RARE), 0);
    EXPECT_EQ(inventory().numBakingTrays, 1);
    EXPECT_EQ(shell().gemsDropper->amountOfGems, 6);
}

TEST_F(PrestigeTest, TheRedDotLightsAtTheLevelThatReachesTheRequirement) {
    struct Row {
        std::vector<int> levels;
        bool lit;
    };
    // Recipe 7's level-up brings the total to 24 (the requirement) or 23.
    const Row cases[] = {{{3, 3, 3, 3, 3, 3, 3, 2}, true}, {{3, 3, 3, 3, 3, 3, 2, 2}, false}};
    for (const Row& c : cases) {
        ClearSave();
        LaunchAt(c.levels);
        ASSERT_FALSE(Shown(shell().prestigeNotifRedDot));
        Station(7).LevelUp();
        EXPECT_EQ(Shown(shell().prestigeNotifRedDot), c.lit) << "at " << book().GetTotalLevels() << " levels";
        // In the second row this lifts the total from 23 to 24, so in both rows the screen is
        // opened with the requirement met.
        Station(0).LevelUp();
        shell().PrestigeClicked(true);
        EXPECT_FALSE(Shown(shell().prestigeNotifRedDot)) << "opening the screen puts it out";
    }
}
