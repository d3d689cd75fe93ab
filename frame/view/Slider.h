#pragma once

#include "frame/view/ViewComponent.h"

#include <functional>

// A horizontal slider from 0 to 1 that reports the player's changes.
class Slider : public ViewComponent {
public:
    using Changed = std::function<void(float)>;
    using ViewComponent::ViewComponent;

    float value() const { return value_; }
    // Sets the value without reporting it, as the logic does when it shows saved state.
    void SetValue(float value);
    void SetOnChanged(Changed onChanged) { onChanged_ = std::move(onChanged); }
    // Called by the platform's input: sets the value and reports it.
    void Drag(float value);

private:
    float value_ = 0;
    Changed onChanged_;
};
