#pragma once
// The popup that tells the player every display case is taken, on the top object of its
// template. It only closes.

#include "frame/Behaviour.h"

class DisplayWarning : public Behaviour {
public:
    void Close();
};
