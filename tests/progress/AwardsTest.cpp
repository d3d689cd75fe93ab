/*
 * Checks how award rows measure progress, order themselves, pay out and light the badge in a
 * launched bakery game. A test authors its awards, launches two recipes, changes counters or
 * station levels, and then opens the awards screen or calls UpdateAwardsProgress before it reads
 * the rows. Claims go through the button or straight to Claim, so that the refusal of a second
 * payment is tested apart from the button's state. A paid claim is kept in the store under the
 * award's name, which is how it outlasts a relaunch.
 */
#include "frame/store/KeyValueStore.h"
#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "progress/Award.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "tests/support/BakeryTest.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <vector>

namespace {

// An item of -1 measures over the recipes together, while another value names one recipe. The flag
// gems picks the currency of the reward. The name doubles as the store key of the claim, so it is
// built from the id to keep the keys apart.
AwardSO Definition(int id, AWARD_TYPES type, int target, int item = -1, bool gems = false, int reward = 5) {
    AwardSO award;
    award.id = id;
    award.Name = "Award" + std::to_string(id);
    award.MainPic = "art/awards/oven.svg";
    award.type = type;
    award.MaxValues = target;
    award.isGems = gems;
    award.RewardAmount = reward;
    award.ItemId = item;
    return award;
}

class AwardsTest : public BakeryTest {
protected:
    void LaunchWith(std::vector<AwardSO> awards) {
        AuthorAwards(std::move(awards));
        Launch({Recipe(0), Recipe(1)});
    }

    StatsManager& stats() { return StatsManager::Instance(); }
    Award& Row(int id) { return *stats().Awards.at(id); }
    std::string ProgressOf(int id) { return Row(id).progressText->text(); }
    std::string LabelOf(int id) { return Row(id).claimBtn->text()->text(); }
    float SlotY(int id) { return Row(id).gameObject().localPosition().y; }
    bool Drawn(int id) { return Row(id).gameObject().displayLayer()->enabled(); }
    // Raises the counter directly, without running a station, so the number of bakes is exact.
    void Bake(int id, int count) {
        for (int i = 0; i < count; ++i) {
            stats().IncreaseItemsBaked(id);
        }
    }
    void OpenAwardsScreen() { shell().AwardsClicked(true); }
};

} // namespace

TEST_F(AwardsTest, AReachedAwardCapsAtItsTargetPaysOnceAndMovesBelowTheUnclaimed) {
    LaunchWith({Definition(0, BAKED_ITEMS_CREATED, 10), Definition(1, BAKED_ITEMS_CREATED, 1000, -1, true)});
    // 25 bakes pass award 0's target of 10, so it shows 10 / 10 and 100 %, while award 1 stands at
    // 25 of 1000, or 2.5 %.
    Bake(0, 25);
    OpenAwardsScreen();
    EXPECT_EQ(ProgressOf(0), "10 / 10");
    EXPECT_FLOAT_EQ(Row(0).ProgressPercent, 100);
    EXPECT_FLOAT_EQ(Row(0).meter->GetPercentage(), 100);
    // Rows further down the list have a smaller y.
    EXPECT_LT(SlotY(1), SlotY(0)) << "nearest to completion at the top";
    const float coins = wallet().GetCoins();
    ASSERT_TRUE(Row(0).claimBtn->button()->Press());
    // A second claim that does not go through the button. The coins rise by 5 and not by 10, so
    // Claim itself turns it away.
    Row(0).Claim();
    EXPECT_FLOAT_EQ(wallet().GetCoins(), coins + 5) << "paid once";
    EXPECT_EQ(ProgressOf(0), "COMPLETED");
    EXPECT_EQ(LabelOf(0), "CLAIMED");
    EXPECT_FALSE(Row(0).claimBtn->button()->interactable());
    EXPECT_GT(SlotY(1), SlotY(0)) << "the claimed row follows every unclaimed one";
    EXPECT_EQ(stats().GetAwardsClaimed(), 1);
    EXPECT_EQ(game().scene().services().store.GetInt("Award0"), 1);
}

TEST_F(AwardsTest, AClaimPaysOnceAcrossARelaunchWhateverTheButtonShows) {
    LaunchWith({Definition(0, BAKED_ITEMS_CREATED, 3, -1, true, 7)});
    Bake(0, 3);
    OpenAwardsScreen();
    Row(0).Claim();
    EXPECT_EQ(wallet().GetGems(), 7);
    Relaunch();
    OpenAwardsScreen();
    EXPECT_EQ(ProgressOf(0), "COMPLETED");
    EXPECT_EQ(LabelOf(0), "CLAIMED");
    EXPECT_TRUE(Row(0).claimBtn->activeSelf());
    // Forces the button on again, so that the press and the direct call both have to be refused by
    // the claim saved before the relaunch.
    Row(0).claimBtn->button()->SetInteractable(true);
    Row(0).claimBtn->button()->Press();
    Row(0).Claim();
    EXPECT_EQ(wallet().GetGems(), 7);
    EXPECT_EQ(stats().GetAwardsClaimed(), 1);
}

TEST_F(AwardsTest, TheListPutsUnclaimedRowsByPercentageThenClaimedOnesWithTiesInIdOrder) {
    LaunchWith({Definition(0, BAKED_ITEMS_CREATED, 100), Definition(1, BAKED_ITEMS_CREATED, 20),
                Definition(2, BAKED_ITEMS_CREATED, 100), Definition(3, BAKED_ITEMS_CREATED, 5),
                Definition(4, BAKED_ITEMS_CREATED, 1000)});
    Bake(0, 10);
    OpenAwardsScreen();
    // Row 3 reached its target of 5 and would lead the list at 100 %. Claiming it sends it to the
    // end without opening the screen again.
    Row(3).Claim();
    // 1 at 50 %, then 0 and 2 tied at 10 %, then 4 at 1 %; 3 is claimed.
    const std::vector<int> expected = {1, 0, 2, 4, 3};
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        // The first slot lies at -100 and each next one 150 lower: -100, -250, -400, -550, -700.
        EXPECT_FLOAT_EQ(SlotY(expected[slot]), -150.0f * static_cast<float>(slot) - 100) << "slot " << slot;
    }
}

TEST_F(AwardsTest, AnAwardForARecipeThatNeverBakedStaysHiddenUntilItBakes) {
    // Award 0 counts recipe 1, but the first bakes are of recipe 0, so they move award 1 alone.
    LaunchWith({Definition(0, BAKED_ITEMS_CREATED, 50, 1), Definition(1, BAKED_ITEMS_CREATED, 50)});
    Bake(0, 5);
    OpenAwardsScreen();
    EXPECT_FALSE(Drawn(0));
    EXPECT_TRUE(Drawn(1));
    EXPECT_FLOAT_EQ(SlotY(1), -100) << "a hidden row takes no slot";
    Bake(1, 1);
    EXPECT_FALSE(Drawn(0)) << "drawn the next time the list is laid out";
    OpenAwardsScreen();
    EXPECT_TRUE(Drawn(0));
}

TEST_F(AwardsTest, EachKindMeasuresItsOwnValue) {
    struct Case {
        AWARD_TYPES type;
        int item;
        std::int32_t expected;
    };
    // The values follow from the calls below: 99.9 coins count as 99, bakes of 3 and 4 give 7
    // overall and 4 for recipe 1, one uncommon, one rare and one legendary give 3, and two boosts
    // give 2. GIFTS_UNLOCKED stays 0 although its counter is raised, as no gift recipe was
    // launched. NUM_AWARD_TYPES and the cast 77 have no measure and must read 0.
    const Case cases[] = {
        {COIN_COLLECT, -1, 99},          {BAKED_ITEMS_CREATED, -1, 7}, {BAKED_ITEMS_CREATED, 1, 4},
        {BAKED_ITEMS_LVL, 0, 1},         {RARITY_COLLECT_OVERALL, -1, 3}, {UNLOCK_TASKS, -1, 1},
        {LVL_OVERALL, -1, 1},            {BOOST2, -1, 2},              {GIFTS_UNLOCKED, -1, 0},
        {AWARDS_COLLECTED, -1, 0},       {NUM_AWARD_TYPES, -1, 0},     {static_cast<AWARD_TYPES>(77), -1, 0},
    };
    std::vector<AwardSO> awards;
    for (const Case& c : cases) {
        // The id is the index in the table, which lets the last loop find the row of each case. A
        // target of 1000 is above the expected values, so the cap cannot hide a wrong one.
        awards.push_back(Definition(static_cast<int>(awards.size()), c.type, 1000, c.item));
    }
    LaunchWith(awards);
    wallet().AddCoins(99.9f, true);
    Bake(0, 3);
    Bake(1, 4);
    stats().IncreaseNumUncommons(0);
    stats().IncreaseNumRares(1);
    stats().IncreaseNumLegendaries(1);
    stats().IncreaseBoostsUsed(StatsManager::BOOST_ALL);
    stats().IncreaseBoostsUsed(StatsManager::BOOST_ALL);
    stats().IncreaseGiftsUnlocked();
    stats().UpdateAwardsProgress();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Row(static_cast<int>(i)).progress, cases[i].expected) << "case " << i;
    }
}

TEST_F(AwardsTest, TheBadgeLightsAtAReMeasureAndIsOffOnceTheScreenOpens) {
    LaunchWith({Definition(0, BAKED_ITEMS_CREATED, 2)});
    GameObject& badge = *stats().AwardNotifRedDot;
    EXPECT_FALSE(badge.activeSelf());
    Bake(0, 2);
    stats().UpdateAwardsProgress();
    EXPECT_TRUE(badge.activeSelf());
    // Opening the screen is enough to put the badge out, even though the award is still unclaimed.
    OpenAwardsScreen();
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FLOAT_EQ(SlotY(0), -100);
    Row(0).Claim();
    stats().UpdateAwardsProgress();
    EXPECT_FALSE(badge.activeSelf()) << "a claimed award never lights it again";
}

TEST_F(AwardsTest, AMeasureFallingBelowItsTargetShowsTheNumbersAndRefusesTheClaim) {
    LaunchWith({Definition(0, LVL_OVERALL, 2)});
    // Level 3 is capped to the target and shows 2 / 2. Once the level is back at 1 the row shows 1
    // / 2, so having reached the target earlier does not count.
    Station(0).currentLevel = 3;
    stats().UpdateAwardsProgress();
    EXPECT_EQ(ProgressOf(0), "2 / 2");
    Station(0).currentLevel = 1;
    stats().UpdateAwardsProgress();
    EXPECT_EQ(ProgressOf(0), "1 / 2");
    const float coins = wallet().GetCoins();
    Row(0).Claim();
    EXPECT_FLOAT_EQ(wallet().GetCoins(), coins);
    // A refused claim leaves no key behind, so the award is not taken for a claimed one.
    EXPECT_FALSE(game().scene().services().store.HasKey("Award0"));
}
