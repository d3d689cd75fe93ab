#pragma once

#include <cstdint>
#include <string>
#include <variant>

// One saved value: a 32-bit integer, a 32-bit float or a text.
using StoreValue = std::variant<std::int32_t, float, std::string>;
