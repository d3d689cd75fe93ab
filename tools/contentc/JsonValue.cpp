/*
 * Reads single JSON values into int, float or string fields for TaskJson. Each Read checks the
 * JSON kind first and assigns last, so a refused value never touches the output. The returned
 * string is the fault, and empty means success.
 */
#include "tools/contentc/JsonValue.h"

#include <climits>
#include <cstdint>

namespace {

std::string Describe(const TaskJson& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return "the text " + value.dump();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "a whole number";
    case nlohmann::json::value_t::number_float:
        return "a fractional number";
    case nlohmann::json::value_t::boolean:
        return "true/false";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "null";
    }
}

} // namespace

// A text is quoted back with its content, as in: expected a whole number, found the text "12".
// Other kinds are only named.
std::string JsonValue::Expected(std::string_view what, const TaskJson& value) {
    return "expected " + std::string(what) + ", found " + Describe(value);
}

std::string JsonValue::Read(const TaskJson& value, int& out) {
    // Accepts both integer kinds but not 5.0, which is parsed as a float.
    if (!value.is_number_integer()) {
        return Expected("a whole number", value);
    }
    // The parser keeps non-negative numbers unsigned; compare each kind in its own width.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= INT_MAX
                          : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
    if (!fits) {
        return "expected a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
    }
    // Cannot truncate, because fits has already limited the value to the int range.
    out = value.is_number_unsigned() ? static_cast<int>(value.get<std::uint64_t>())
                                     : static_cast<int>(value.get<std::int64_t>());
    return {};
}

std::string JsonValue::Read(const TaskJson& value, float& out) {
    if (!value.is_number()) {
        return Expected("a number", value);
    }
    // Integers convert as well, rounding to the nearest float when they are too large to be exact.
    out = value.get<float>();
    return {};
}

std::string JsonValue::Read(const TaskJson& value, std::string& out) {
    if (!value.is_string()) {
        return Expected("a text", value);
    }
    out = *value.get_ptr<const std::string*>();
    return {};
}
