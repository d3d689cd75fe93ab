#pragma once

#include <cstdint>

// What of an object's view changed this frame; the renderer re-reads exactly these.
enum ViewProp : std::uint32_t {
    VIEW_ACTIVE = 1u << 0,
    VIEW_TRANSFORM = 1u << 1,
    VIEW_RECT = 1u << 2,
    VIEW_STYLE = 1u << 3,
    VIEW_TEXT = 1u << 4,
    VIEW_IMAGE = 1u << 5,
    VIEW_BUTTON = 1u << 6,
    VIEW_SLIDER = 1u << 7,
    VIEW_LAYER = 1u << 8,
    VIEW_INPUT_GROUP = 1u << 9,
    VIEW_NAME = 1u << 10,
    VIEW_POPUP = 1u << 11,
};
