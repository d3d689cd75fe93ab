#include "frame/core/FixedStepClock.h"

#include <gtest/gtest.h>

#include <cmath>

// Frame rates from a busy display to a page calmed to a few frames a second: none loses time.
TEST(FixedStepClock, PlaysEveryFrameUpToTheClampInFull) {
    for (const double frameSeconds : {1.0 / 60.0, 0.1, 0.26, 0.5}) {
        FixedStepClock clock;
        int steps = 0;
        const int frames = static_cast<int>(std::lround(21.0 / frameSeconds));
        for (int frame = 0; frame < frames; ++frame) {
            steps += clock.Advance(frameSeconds);
        }
        EXPECT_NEAR(steps * FixedStepClock::STEP_SECONDS, frames * frameSeconds, FixedStepClock::STEP_SECONDS)
            << "frames of " << frameSeconds << " s";
    }
}

TEST(FixedStepClock, ClampsAStallAndDropsTheBacklog) {
    FixedStepClock clock;
    EXPECT_EQ(clock.Advance(5.0), 25) << "0.5 s of play, the rest of the stall dropped";
    EXPECT_EQ(clock.Advance(0.02), 1);
    EXPECT_EQ(clock.Advance(0), 0);
    EXPECT_EQ(clock.Advance(-1), 0);
}
