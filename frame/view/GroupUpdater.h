#pragma once

#include "frame/core/Behaviour.h"

class DisplayLayer;
class InputGroup;

// Keeps a panel's controls taking presses exactly while the display layer it sits on is shown.
class GroupUpdater : public Behaviour {
public:
    void Start() override;
    void FixedUpdate() override;
    // Every step sets the same views from state that only frames and real work change: within a
    // frame one call stands for any stretch of steps.
    int QuietSteps(int limit) const override { return limit; }
    void SkipSteps(int) override { FixedUpdate(); }

private:
    DisplayLayer* layer_ = nullptr;
    InputGroup* group_ = nullptr;
};
