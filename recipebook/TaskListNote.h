#pragma once

#include "frame/core/Behaviour.h"

class GameObject;
class TaskMgr;

// A note over the recipe list when the current filter shows nothing: it says what brings recipes
// there. Hidden while the list shows any station.
class TaskListNote : public Behaviour {
public:
    TaskMgr* book = nullptr;
    GameObject* note = nullptr;

    void Update() override;
};
