#pragma once
// The popup that tells the player a gem price is above their balance, on the top object of its
// template. It only closes.

#include "frame/core/Behaviour.h"

class OutOfGemsPopup : public Behaviour {
public:
    void Close();
};
