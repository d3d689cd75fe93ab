/*
 * Measures the gem shower in simulated time: how many gems fall, how long each waits, where it
 * starts, how it moves and when it goes. DropGemsNow starts a shower, and the ids of fallen gems
 * collect in DropGems, which the tests watch while running millisecond frames. That list keeps the
 * ids of removed gems, so counts are totals since the scene was built.
 */
#include "wallet/StoreSellAnim.h"
#include "tests/wallet/WalletFixture.h"

#include <algorithm>
#include <cstdint>

namespace {

class StoreSellAnimTest : public WalletTest {
protected:
    StoreSellAnim& shower() { return *scene().FindObjectOfType<StoreSellAnim>(); }
    // Millisecond frames, so that a routine's wait is met within a millisecond.
    void RunFine(double seconds) { game.RunFrames(static_cast<int>(seconds * 1000 + 0.5), 0.001); }
    // Runs until the shower has dropped `count` gems in all, up to `limit` seconds; the seconds taken.
    double RunUntilDropped(std::size_t count, double limit) {
        // Time is read from the scene, not a real clock, so the result does not depend on the
        // machine. On a timeout the loop ends and the caller's check on the list or the time
        // fails.
        const double start = scene().time();
        while (shower().DropGems.size() < count && scene().time() - start < limit) {
            RunFine(0.001);
        }
        return scene().time() - start;
    }
    // Null once the gem has been removed, while an index past the list throws.
    GameObject* Gem(std::size_t index) { return scene().ObjectById(shower().DropGems.at(index)); }
};

} // namespace

TEST_F(StoreSellAnimTest, AtMost150GemsFallUnderTheParent) {
    shower().DropGemsNow(400);
    EXPECT_EQ(shower().amountOfGems, 150);
    // Each wait runs up to a frame late; at a millisecond a frame, 150 of them cost 0.15 s at most.
    const double all = RunUntilDropped(150, 5);
    EXPECT_GE(all, 0.6);
    EXPECT_LE(all, 3.0 + 0.15);
    // One more second would reveal a 151st gem. The first falls no sooner than 0.6 s and lives 5
    // s, so at about 4.15 s at the latest all 150 still exist.
    RunFine(1);
    ASSERT_EQ(shower().DropGems.size(), 150u);
    for (std::size_t i = 0; i < 150; ++i) {
        ASSERT_NE(Gem(i), nullptr);
        EXPECT_EQ(Gem(i)->parent(), shower().ParentGO);
    }
}

TEST_F(StoreSellAnimTest, ASingleGemFallsAfter06To3SecondsFromAboveTheStage) {
    double shortest = 3;
    double longest = 0;
    for (std::size_t round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        shower().DropGemsNow(1);
        // Waits for a total of round gems, since earlier ones stay in the list.
        const double waited = RunUntilDropped(round, 4);
        EXPECT_GE(waited, 0.6);
        EXPECT_LE(waited, 3.0 + 0.0015);
        shortest = std::min(shortest, waited);
        longest = std::max(longest, waited);
        ASSERT_EQ(shower().DropGems.size(), round) << "one gem per shower";
        const GameObject& gem = *Gem(round - 1);
        EXPECT_GE(gem.localPosition().x, -200.0f);
        EXPECT_LE(gem.localPosition().x, 150.0f);
        EXPECT_EQ(gem.localPosition().y, 500.0f) << "no fixed step has moved it yet";
        EXPECT_EQ(gem.localPosition().z, 1.0f);
        const Vec3 scale = gem.localScale();
        EXPECT_GE(scale.x, 0.2f);
        EXPECT_LE(scale.x, 1.0f);
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, 1.0f);
        EXPECT_GE(gem.localEulerAngles().z, -45.0f);
        EXPECT_LE(gem.localEulerAngles().z, 45.0f);
        ASSERT_EQ(played().size(), round) << "each gem sounds; the channel is free again by the next";
        EXPECT_EQ(played().back(), "gems_gain");
    }
    // Waits span 2.4 s, so ten of them within half a second would point to one wait being reused.
    EXPECT_GT(longest - shortest, 0.5) << "each wait is drawn anew";
}

TEST_F(StoreSellAnimTest, NoGemFallsForNothing) {
    shower().DropGemsNow(0);
    shower().DropGemsNow(-3);
    // Outlasts the longest wait of 3 s, so a gem that was merely delayed would show up.
    RunFine(3.5);
    EXPECT_TRUE(shower().DropGems.empty());
}

TEST_F(StoreSellAnimTest, GemsFall10EveryFixedStepAndAreRemovedAfter5Seconds) {
    shower().DropGemsNow(1);
    RunUntilDropped(1, 4);
    const std::uint32_t id = shower().DropGems.at(0);
    const Vec3 start = Gem(0)->localPosition();
    game.RunFixedSteps(3);
    EXPECT_EQ(Gem(0)->localPosition().x, start.x);
    // Three steps of 10 make 30, straight down.
    EXPECT_EQ(Gem(0)->localPosition().y, start.y - 30);

    // Brackets the 5 s lifetime: still there after 4.98 s of these frames, gone after 5.01 s.
    RunFine(4.98);
    EXPECT_NE(scene().ObjectById(id), nullptr);
    RunFine(0.03);
    EXPECT_EQ(scene().ObjectById(id), nullptr);
    // Fixed steps now meet an id without an object, which the movement has to skip.
    game.RunFixedSteps(2);
    EXPECT_EQ(shower().DropGems.size(), 1u) << "the list keeps removed gems and skips them";
}
