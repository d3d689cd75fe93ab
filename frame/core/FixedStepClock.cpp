#include "frame/core/FixedStepClock.h"

#include <algorithm>
#include <cmath>

int FixedStepClock::Advance(double frameSeconds, double maxSeconds) {
    if (!(frameSeconds > 0)) {
        return 0;
    }
    accumulator_ += std::min(frameSeconds, maxSeconds);
    // A tiny epsilon keeps 0.02 + 0.02 + ... from landing a hair short of a step.
    const int steps = static_cast<int>(std::floor(accumulator_ / STEP_SECONDS + 1e-9));
    accumulator_ = std::max(0.0, accumulator_ - steps * STEP_SECONDS);
    return steps;
}

int FixedStepClock::StepsWithin(Tick ticks, int limit) {
    return ticks <= 0 ? 0 : static_cast<int>(std::min<Tick>(limit, (ticks - 1) / STEP_TICKS));
}
