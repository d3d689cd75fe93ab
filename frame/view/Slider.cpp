/*
 * Keeps values within 0 to 1: a drag to 1.4 reports 1.
 */
#include "frame/view/Slider.h"

#include <algorithm>

void Slider::SetValue(float value) { Assign(value_, std::clamp(value, 0.0f, 1.0f), VIEW_SLIDER); }

void Slider::Drag(float value) {
    SetValue(value);
    if (onChanged_) {
        onChanged_(value_);
    }
}
