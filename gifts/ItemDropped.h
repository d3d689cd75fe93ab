#pragma once
// One snowflake of a winter event: it comes up at a random place, size, speed and turn at the
// top of the drop layer, drifts down one step per fixed step and is gone below -500. A tap
// brings the next hourly gift Scaler x 15 seconds closer; the gain is not saved.

#include "frame/core/Behaviour.h"
#include "frame/core/Tick.h"
#include "frame/core/Vec3.h"

class ItemDropped : public Behaviour {
public:
    static inline Vec3 newPos{1, 500, 1};
    static inline Vec3 RotVec{0, 0, 1};
    float Scaler = 1;
    float speed = 0.5f;

    void Start() override;
    void FixedUpdate() override;
    // The tap.
    void Clicked();

    // The ticks a tap takes off the wait: Scaler x 0.25 minutes, in double precision, truncated.
    static Tick WaitShortening(float scaler);

    static constexpr float TOP_Y = 500;
    static constexpr float BOTTOM_Y = -500;
};
