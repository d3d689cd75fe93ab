/*
 * Turns ticks into decimal text and back, accepting text only when all of it parses: "12x" stops
 * early and gives no value.
 */
#include "frame/core/Tick.h"

#include <charconv>

std::string TicksToText(Tick ticks) { return std::to_string(ticks); }

std::optional<Tick> TicksFromText(std::string_view text) {
    Tick value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}
