/*
 * While enabled, turns its object by rotVec and speed at each Update.
 */
#include "frame/Autorotator.h"

#include "frame/GameObject.h"

void Autorotator::Update() {
    if (enabled) {
        gameObject().Rotate(rotVec, speed);
    }
}
