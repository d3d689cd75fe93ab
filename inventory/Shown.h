#pragma once
// Shows or hides an authored object that may be left unwired.

#include "frame/core/GameObject.h"

inline void SetShown(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
