#pragma once
// Turns measured frame time into a number of fixed steps of 0.02 s, carrying the remainder.
//
// A long frame (a stall, a debugger) is clamped and the catch-up per frame is capped, so the game
// never spirals trying to make up lost time; time dropped that way is simply not simulated.

class FixedStepClock {
public:
    static constexpr double STEP_SECONDS = 0.02;
    static constexpr double MAX_FRAME_SECONDS = 0.25;
    static constexpr int MAX_STEPS_PER_FRAME = 10;

    // Adds one frame's measured time; returns how many fixed steps to run now.
    int Advance(double frameSeconds);

private:
    double accumulator_ = 0;
};
