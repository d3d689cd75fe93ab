#pragma once
// The values a sound save holds under one key. Every owner of saved keys lists its keys in one
// table of these beside its restore and reads them through SavedReader: a value outside its range
// is logged in one line and replaced, the rest of the save loads untouched.
//
//   constexpr std::array<SavedRange, 2> RANGES{{{"speed", 1, 1e6}, {"BoostEndTime", 0, MAX, OutOfRange::Default}}};
//   constexpr const SavedRange& SPEED = RangeOf(RANGES, "speed");
//
// An indexed family of keys (worker0Unlocked, worker1Unlocked, ...) is listed once, under the
// part before its index.

#include <array>
#include <cstddef>
#include <string_view>

// What replaces a value outside the range: the nearest bound, or the owner's default. A value
// that is not a number always takes the default.
enum class OutOfRange { Clamp, Default };

struct SavedRange {
    std::string_view field;
    double min;
    double max;
    OutOfRange fix = OutOfRange::Clamp;
};

// A flag: 1 is set, 0 is not; anything else is read as not set, as GetFlag does.
constexpr SavedRange FlagRange(std::string_view field) { return {field, 0, 1, OutOfRange::Default}; }

// Not constexpr: reaching it while compiling is what fails the build.
const SavedRange& AFieldMissingFromItsRangeTable();

// The entry of a field, found while compiling: a field missing from the table fails the build.
template <std::size_t N>
consteval const SavedRange& RangeOf(const std::array<SavedRange, N>& table, std::string_view field) {
    for (const SavedRange& range : table) {
        if (range.field == field) {
            return range;
        }
    }
    return AFieldMissingFromItsRangeTable();
}
