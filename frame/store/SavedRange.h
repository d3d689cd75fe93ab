#pragma once
// The range a saved number is read in. A saved game may be damaged or edited: a value outside its
// range (or not a number at all) is replaced with one log line naming the key, and the rest of the
// save loads untouched. Each owner of saved keys lists its rules in one table beside its loader.

#include "frame/core/Tick.h"

#include <cstdint>
#include <string>

class KeyValueStore;
class Log;

template <class T> struct SavedRange {
    T low;
    T high;
    // A missing key or a value that is not a number reads as this; one out of range reads as the
    // nearer bound.
    T fallback;
};

using SavedIntRange = SavedRange<std::int32_t>;
using SavedFloatRange = SavedRange<float>;
using SavedTickRange = SavedRange<Tick>;

// The latest instant a tick count may name (the last tick of the year 9999), the bound of every
// saved time.
inline constexpr Tick MAX_SAVED_TICKS = 3155378975999999999;

std::int32_t ReadSaved(const KeyValueStore& store, const Log& log, const std::string& key, const SavedIntRange& range);
float ReadSaved(const KeyValueStore& store, const Log& log, const std::string& key, const SavedFloatRange& range);
Tick ReadSaved(const KeyValueStore& store, const Log& log, const std::string& key, const SavedTickRange& range);
