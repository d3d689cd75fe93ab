#pragma once
// The bits of a float, for comparing floats as the store does (bit for bit). The browser build's
// standard library has no std::bit_cast yet.

#include <cstdint>
#include <cstring>

inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
