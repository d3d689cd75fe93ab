#include "frame/FixedStepClock.h"

#include <gtest/gtest.h>

TEST(FixedStepClock, CarriesTheRemainderBetweenFrames) {
    FixedStepClock clock;
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        steps += clock.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(steps, 50) << "one second of 60 Hz frames is 50 steps of 0.02 s";
}

TEST(FixedStepClock, CapsCatchUpAndDropsTheBacklog) {
    FixedStepClock clock;
    EXPECT_EQ(clock.Advance(5.0), FixedStepClock::MAX_STEPS_PER_FRAME);
    EXPECT_EQ(clock.Advance(0.02), 1) << "the stall's backlog was dropped, not replayed";
    EXPECT_EQ(clock.Advance(0), 0);
    EXPECT_EQ(clock.Advance(-1), 0);
}
