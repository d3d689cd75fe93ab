#pragma once

#include "frame/core/Behaviour.h"

class DisplayLayer;
class InputGroup;

// Keeps a panel's controls taking presses exactly while the display layer it sits on is shown.
class GroupUpdater : public Behaviour {
public:
    void Start() override;
    void FixedUpdate() override;

private:
    DisplayLayer* layer_ = nullptr;
    InputGroup* group_ = nullptr;
};
