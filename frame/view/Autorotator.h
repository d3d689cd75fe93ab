#pragma once

#include "frame/core/Behaviour.h"
#include "frame/core/Vec3.h"

// Turns its object a little every frame while enabled (the spinning gem on an upgrade button).
class Autorotator : public Behaviour {
public:
    static inline Vec3 rotVec{0, 0, 1};
    float speed = 0.25f;

    // Stations switch the spin on and off as upgrade points come and go.
    bool enabled = true;

    void Update() override;
    bool NeedsFrames() const override { return enabled; }
};
