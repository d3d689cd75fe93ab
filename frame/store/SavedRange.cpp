/*
 * Reads one saved integer, float or tick count and brings it into its range. Each overload returns
 * the fallback for a key without a value; a value that is there goes through Checked, which bounds
 * it with Within and logs a warning if that changed it.
 */
#include "frame/store/SavedRange.h"

#include "frame/core/Log.h"
#include "frame/store/KeyValueStore.h"

#include <cmath>
#include <sstream>
#include <type_traits>

namespace {

template <class T> std::string Shown(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// NaN fails both comparisons of the last line and would come back unchanged, so it is caught
// first. With a range of 1 to 10, 0 reads as 1 and 12 as 10.
template <class T> T Within(T value, const SavedRange<T>& range) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) {
            return range.fallback;
        }
    }
    return value < range.low ? range.low : (value > range.high ? range.high : value);
}

template <class T> T Checked(const Log& log, const std::string& key, T value, const SavedRange<T>& range) {
    const T read = Within(value, range);
    // NaN differs from everything, its fallback included.
    if (read != value) {
        log.Warning("Saved \"" + key + "\" = " + Shown(value) + " is outside " + Shown(range.low) + ".." +
                    Shown(range.high) + "; reading " + Shown(read));
    }
    return read;
}

} // namespace

// The fallback for a missing key is returned as it stands, neither bounded nor logged.
std::int32_t ReadSaved(const KeyValueStore& store, const Log& log, const std::string& key, const SavedIntRange& range) {
    return store.HasKey(key) ? Checked(log, key, store.GetInt(key, range.fallback), range) : range.fallback;
}

float ReadSaved(const KeyValueStore& store, const Log& log, const std::string& key, const SavedFloatRange& range) {
    return store.HasKey(key) ? Checked(log, key, store.GetFloat(key, range.fallback), range) : range.fallback;
}

Tick ReadSaved(const KeyValueStore& store, const Log& log, const std::string& key, const SavedTickRange& range) {
    const std::optional<Tick> ticks = store.GetTicks(key);
    return ticks ? Checked(log, key, *ticks, range) : range.fallback;
}
