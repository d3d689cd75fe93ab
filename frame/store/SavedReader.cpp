/*
 * Reads saved values through a range and replaces those outside it with one warning each. Int and
 * Float hand a present value to Checked and return what it settles on; Ticks compares for itself
 * and uses Checked only to log.
 */
#include "frame/store/SavedReader.h"

#include "frame/core/Log.h"
#include "frame/store/KeyValueStore.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace

// NaN fails both comparisons, so it reaches the mending below and takes the fallback even where
// the range clamps.
double SavedReader::Checked(const std::string& key, const SavedRange& range, double value, double fallback) const {
    if (value >= range.min && value <= range.max) {
        return value;
    }
    const bool clamp = range.fix == OutOfRange::Clamp && !std::isnan(value);
    const double fixed = !clamp ? fallback : value < range.min ? range.min : range.max;
    log_.Warning("Saved \"" + key + "\" = " + Number(value) + " is outside " + Number(range.min) + ".." +
                 Number(range.max) + "; using " + Number(fixed));
    return fixed;
}

std::int32_t SavedReader::Int(const std::string& key, const SavedRange& range, std::int32_t fallback) const {
    const std::int32_t value = store_.GetInt(key);
    if (!store_.HasKey(key)) {
        return value;
    }
    // A double holds every 32-bit integer exactly, so a value in range comes back unchanged.
    return static_cast<std::int32_t>(Checked(key, range, value, fallback));
}

float SavedReader::Float(const std::string& key, const SavedRange& range, float fallback) const {
    const float value = store_.GetFloat(key);
    if (!store_.HasKey(key)) {
        return value;
    }
    return static_cast<float>(Checked(key, range, value, fallback));
}

// The count in range is returned as the store gave it, not by way of double, which is exact only
// up to 2^53. Passing OutOfRange::Default makes the warning name the fallback, the value really
// returned here, even if the range says Clamp.
std::optional<Tick> SavedReader::Ticks(const std::string& key, const SavedRange& range, Tick fallback) const {
    const std::optional<Tick> ticks = store_.GetTicks(key);
    if (!ticks || (static_cast<double>(*ticks) >= range.min && static_cast<double>(*ticks) <= range.max)) {
        return ticks;
    }
    // Through double the bounds of a tick count lose their last digits; the fallback is exact.
    Checked(key, {range.field, range.min, range.max, OutOfRange::Default}, static_cast<double>(*ticks),
            static_cast<double>(fallback));
    return fallback;
}
