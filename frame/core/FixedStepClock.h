#pragma once
// Turns measured frame time into a number of fixed steps of 0.02 s, carrying the remainder.
//
// A long frame (a stall, a debugger) is clamped, so the game never spirals trying to make up lost
// time; time dropped that way is simply not simulated. Anything up to the clamp is played in full:
// a page that runs a few frames a second to save power loses no game time.

#include "frame/core/Tick.h"

class FixedStepClock {
public:
    static constexpr double STEP_SECONDS = 0.02;
    static constexpr Tick STEP_TICKS = SECOND_TICKS / 50;
    static constexpr double MAX_FRAME_SECONDS = 0.5;

    // Adds one frame's measured time, clamped to `maxSeconds`; returns how many fixed steps to
    // run now.
    int Advance(double frameSeconds, double maxSeconds = MAX_FRAME_SECONDS);
    // The time carried towards the next step.
    double carried() const { return accumulator_; }
    // The steps that pass before `ticks` of the clock have passed, at most `limit`: the step
    // after them is the first to see that much time gone.
    static int StepsWithin(Tick ticks, int limit);
    // The steps that pass before a countdown `left` ticks from its end shows a change, at most
    // `limit`: the turn of its whole seconds while `secondsShown`, else only its end. A count-up
    // passes the time left to its end, a whole number of seconds. A shown second turns the tick
    // after the clock crosses a whole second.
    static int StepsBeforeCountdownShown(Tick left, bool secondsShown, int limit) {
        return StepsWithin(secondsShown ? left % SECOND_TICKS + 1 : left, limit);
    }

private:
    double accumulator_ = 0;
};
