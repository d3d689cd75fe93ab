/*
 * Checks that QualityRolls, which splits the 2^32 random numbers among the grades, agrees with
 * grading one roll at a time through Task::QualityFor. The first test walks the shares from BAD
 * upwards and grades the numbers at both ends of each range. The other two draw counts from
 * RandomSource objects with fixed seeds and compare them with the binomial mean, allowing five
 * standard deviations.
 */
#include "recipes/QualityRolls.h"
#include "recipes/Task.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// The cast keeps the low 32 bits, so number must stay below 2^32. The first test's guards on share
// and start keep it from grading an empty range or the number before zero.
int Grade(std::uint64_t number, float quality) {
    return Task::QualityFor(RandomSource::RangeFromBits(static_cast<std::uint32_t>(number), 0.0f, 1000.0f), quality);
}

} // namespace

TEST(QualityRolls, EachQualityOwnsExactlyTheNumbersThatASingleRollGradesAsIt) {
    for (float quality : {0.0f, 0.05f, 0.105f, 0.5f, 2.5f, 100.0f}) {
        const QualityRolls rolls(quality);
        // start is where the current grade's range begins. It and total need 64 bits because the
        // full sum of 2^32 would wrap to 0 in 32.
        std::uint64_t start = 0;
        std::uint64_t total = 0;
        for (int grade = BAD; grade < NUM_QUALITIES; ++grade) {
            const std::uint64_t share = rolls.Share(grade);
            total += share;
            if (share > 0) {
                EXPECT_EQ(Grade(start, quality), grade) << "first of " << grade << " at " << quality;
                EXPECT_EQ(Grade(start + share - 1, quality), grade) << "last of " << grade << " at " << quality;
                if (start > 0) {
                    EXPECT_LT(Grade(start - 1, quality), grade) << "below " << grade << " at " << quality;
                }
            }
            start += share;
        }
        EXPECT_EQ(total, std::uint64_t{1} << 32) << quality;
    }
    // The chances of a base quality of 5 percent.
    const QualityRolls base(0.05f);
    EXPECT_NEAR(static_cast<double>(base.Share(BAD)) / 4294967296.0, 0.055, 1e-6);
    EXPECT_NEAR(static_cast<double>(base.Share(LEGENDARY)) / 4294967296.0, 0.05 / 60, 1e-6);
    EXPECT_EQ(QualityRolls(0.2f).Share(BAD), 0u) << "nothing burns above 10.5 percent";
}

TEST(QualityRolls, DrawnCountsAddUpAndFollowTheShares) {
    RandomSource random(9);
    const QualityRolls rolls(0.05f);
    EXPECT_EQ(rolls.Draw(random, 0), QualityRolls::Counts{});
    const QualityRolls::Counts one = rolls.Draw(random, 1);
    EXPECT_EQ(std::accumulate(one.begin(), one.end(), std::int64_t{0}), 1);

    constexpr std::int64_t ROLLS = 4000000;
    const QualityRolls::Counts counts = rolls.Draw(random, ROLLS);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}), ROLLS);
    for (int grade = BAD; grade < NUM_QUALITIES; ++grade) {
        const double share = static_cast<double>(rolls.Share(grade)) / 4294967296.0;
        const double expected = share * ROLLS;
        // This is the binomial standard deviation. For BAD, the share of 0.055 gives 220000
        // expected and a spread of about 456, so the count may miss by about 2280. A share of 0
        // allows no miss at all.
        const double spread = std::sqrt(expected * (1 - share));
        EXPECT_NEAR(static_cast<double>(counts[static_cast<std::size_t>(grade)]), expected, 5 * spread) << grade;
    }
}

TEST(QualityRolls, SmallDrawsHaveTheSpreadOfSingleRolls) {
    // Two rolls at a quality where RARE takes 30 percent: none, one or two with 0.49, 0.42, 0.09.
    RandomSource random(4);
    const QualityRolls rolls(4.0f);
    const double rare = static_cast<double>(rolls.Share(RARE)) / 4294967296.0;
    ASSERT_NEAR(rare, 0.3, 1e-6);
    constexpr int DRAWS = 200000;
    int seen[3] = {};
    for (int i = 0; i < DRAWS; ++i) {
        ++seen[rolls.Draw(random, 2)[RARE]];
    }
    const double expected[3] = {(1 - rare) * (1 - rare), 2 * rare * (1 - rare), rare * rare};
    for (int k = 0; k < 3; ++k) {
        const double spread = std::sqrt(DRAWS * expected[k] * (1 - expected[k]));
        EXPECT_NEAR(seen[k], DRAWS * expected[k], 5 * spread) << k << " rare of 2";
    }
}
