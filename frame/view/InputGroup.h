#pragma once

#include "frame/view/ViewComponent.h"

// Whether the controls of a subtree take presses and are hit by them.
class InputGroup : public ViewComponent {
public:
    using ViewComponent::ViewComponent;

    bool interactable() const { return interactable_; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetInteractable(bool value) { Assign(interactable_, value, VIEW_INPUT_GROUP); }
    void SetBlocksRaycasts(bool value) { Assign(blocksRaycasts_, value, VIEW_INPUT_GROUP); }

private:
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};
