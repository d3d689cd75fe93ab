#include "frame/view/Autorotator.h"

#include "frame/core/GameObject.h"

void Autorotator::Update() {
    if (enabled) {
        gameObject().Rotate(rotVec, speed);
    }
}
