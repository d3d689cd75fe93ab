#pragma once
// The popup that tells the player every display case is taken, on the top object of its
// template. It only closes.

#include "frame/core/Behaviour.h"

class DisplayWarning : public Behaviour {
public:
    void Close();
};
