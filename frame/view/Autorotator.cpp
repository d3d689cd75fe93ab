/*
 * Switches the spinning style, touching the object only when the state changes.
 */
#include "frame/view/Autorotator.h"

#include "frame/core/GameObject.h"

void Autorotator::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    gameObject().SetStyleClass(SPINNING, enabled);
}
