#pragma once

// What a routine does after one of its segments: wait some seconds, wait for the next frame, or end.
struct Wait {
    enum class Kind { Seconds, NextFrame, Done };

    Kind kind = Kind::Done;
    float seconds = 0;

    static Wait For(float seconds) { return {Kind::Seconds, seconds}; }
    static Wait NextFrame() { return {Kind::NextFrame, 0}; }
    static Wait Finished() { return {Kind::Done, 0}; }
};
