/*
 * Checks how raw 32-bit draws become numbers in a range, and that a seed fixes the sequence. The
 * static conversions are tested at the lowest and highest bits, where a wrong bound would show,
 * and many draws then test the ranges as a whole.
 */
#include "frame/core/RandomSource.h"

#include <gtest/gtest.h>

TEST(RandomSource, IntegerRangeExcludesItsUpperBound) {
    EXPECT_EQ(RandomSource::IntFromBits(0, 1, 100), 1);
    EXPECT_EQ(RandomSource::IntFromBits(0xFFFFFFFFu, 1, 100), 99);
    EXPECT_EQ(RandomSource::IntFromBits(0xFFFFFFFFu, -5, 5), 4);
    // An empty range gives its lower bound, whatever the bits.
    EXPECT_EQ(RandomSource::IntFromBits(12345, 7, 7), 7);
    RandomSource random(42);
    for (int i = 0; i < 10000; ++i) {
        const int value = random.Range(1, 100);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 100);
    }
}

TEST(RandomSource, FloatRangeIncludesBothBounds) {
    EXPECT_EQ(RandomSource::UnitFromBits(0), 0.0f);
    EXPECT_EQ(RandomSource::UnitFromBits(0xFFFFFFFFu), 1.0f);
    RandomSource random(7);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(0.0f, 1000.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1000.0f);
    }
}

TEST(RandomSource, ReseedRestartsTheSameSequence) {
    RandomSource a(123);
    RandomSource b(999);
    b.InitState(123);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.NextBits(), b.NextBits());
    }
}

TEST(RandomSource, SequenceIsFixedForASeed) {
    // Saved games and the browser build rely on these exact draws for seed 1.
    RandomSource random(1);
    EXPECT_EQ(random.NextBits(), 2442144158u);
    EXPECT_EQ(random.NextBits(), 3238099751u);
    EXPECT_EQ(random.NextBits(), 3819917871u);
    // Starts again from seed 1, so the ranges use the draws above: 2442144158 / 2^32 is about
    // 0.5686, which gives 568 of 1000.
    RandomSource ranges(1);
    EXPECT_EQ(ranges.Range(0, 1000), 568);
    EXPECT_FLOAT_EQ(ranges.Range(0.0f, 1000.0f), 753.92889f);
}
