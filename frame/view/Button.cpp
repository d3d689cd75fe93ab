#include "frame/view/Button.h"

#include "frame/core/GameObject.h"

bool Button::Press() {
    if (!interactable_ || !action_ || !gameObject().AcceptsInput()) {
        return false;
    }
    // The action may destroy this button's popup; keep the callable alive while it runs.
    Action action = action_;
    action();
    return true;
}
