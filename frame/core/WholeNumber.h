#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A float's whole part, truncated toward zero, held to the 32-bit range (not a number gives 0):
// what the game's formulas mean by "the whole part", without the undefined behaviour of a plain
// cast of a value out of range.
inline std::int32_t WholeNumber(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}
