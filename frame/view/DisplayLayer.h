#pragma once

#include "frame/view/ViewComponent.h"

// A layer that draws its object's subtree only while enabled; the object itself stays active.
class DisplayLayer : public ViewComponent {
public:
    using ViewComponent::ViewComponent;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { Assign(enabled_, enabled, VIEW_LAYER); }

private:
    bool enabled_ = true;
};
