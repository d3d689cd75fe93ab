/*
 * Tests a whole map of saved values against the ranges its owners look up, and words the first
 * fault found. CheckSavedRanges asks each lookup in turn for a key's range and turns the value
 * into a double to compare; nothing is changed or mended. KeyRange, FieldRange and AfterIndex are
 * helpers for finding the range of a key, plain or indexed.
 */
#include "frame/store/SavedRangeCheck.h"

#include "frame/core/Tick.h"

#include <cmath>
#include <cstdio>

namespace {

// Nine significant digits tell any two floats apart; a long tick count is shown rounded. The
// longest result, such as -1.23456789e+308, fits the buffer with room to spare.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value as the owner reads it, or none when a key with a range holds no number at all.
std::optional<double> NumberOf(const StoreValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        return *integer;
    }
    if (const auto* real = std::get_if<float>(&value)) {
        return *real;
    }
    if (const std::optional<Tick> ticks = TicksFromText(std::get<std::string>(value))) {
        return static_cast<double>(*ticks);
    }
    return std::nullopt;
}

} // namespace

const SavedRange* KeyRange(std::span<const SavedRange> table, std::string_view key) {
    for (const SavedRange& range : table) {
        if (range.field == key) {
            return &range;
        }
    }
    return nullptr;
}

// A chain needs a digit right after the entry's name: "worker" matches "worker0Unlocked" but not
// "workerSpeed".
const SavedRange* FieldRange(std::span<const SavedRange> table, std::string_view field) {
    const SavedRange* found = nullptr;
    for (const SavedRange& range : table) {
        const bool exact = field == range.field;
        const bool chain = field.size() > range.field.size() && field.starts_with(range.field) &&
                           IsDigit(field[range.field.size()]);
        // The longest entry wins: "speed_percentage" over "speed".
        if ((exact || chain) && (!found || range.field.size() > found->field.size())) {
            found = &range;
        }
    }
    return found;
}

// For "task12cost" after "task", end moves from 4 to 6 and "cost" is left. "task12" gives an empty
// part, while "taskcost", having no index, gives none. The result points into the key's own
// characters, so it must not outlive them.
std::optional<std::string_view> AfterIndex(std::string_view key, std::string_view lead) {
    if (!key.starts_with(lead)) {
        return std::nullopt;
    }
    std::size_t end = lead.size();
    while (end < key.size() && IsDigit(key[end])) {
        ++end;
    }
    if (end == lead.size()) {
        return std::nullopt;
    }
    return key.substr(end);
}

std::string CheckSavedRanges(const std::map<std::string, StoreValue, std::less<>>& values, std::span<const SavedRangeLookup> owners) {
    for (const auto& [key, value] : values) {
        for (const SavedRangeLookup lookup : owners) {
            const SavedRange* range = lookup(key);
            if (!range) {
                continue;
            }
            const std::optional<double> number = NumberOf(value);
            if (!number) {
                return "\"" + key + "\" holds no number.";
            }
            // Through double the bounds of a tick count lose their last digits, never a whole tick of a real date.
            if (std::isnan(*number) || *number < range->min || *number > range->max) {
                return "\"" + key + "\" = " + Number(*number) + " is outside " + Number(range->min) + ".." +
                       Number(range->max) + ".";
            }
            // The first owner that knows the key decides; later lookups are not asked about it.
            break;
        }
    }
    return "";
}
