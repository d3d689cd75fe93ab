#pragma once

#include "frame/core/Behaviour.h"

// Spins its object while enabled (the star on an upgrade button with points to spend). The turn
// is the renderer's: the object carries the style `spinning`, which the page turns as a browser
// animation on the clock, so a spinning star needs no frames and turns as fast at any frame rate.
class Autorotator : public Behaviour {
public:
    static constexpr const char* SPINNING = "spinning";

    // Stations switch the spin on and off as upgrade points come and go.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

private:
    bool enabled_ = false;
};
