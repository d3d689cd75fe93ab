#pragma once
// Marks an element meant for the iOS version of the game; in this version it hides itself as soon
// as it starts.

#include "frame/core/Behaviour.h"

class iOSSpecific : public Behaviour {
public:
    void Start() override;
};
