#pragma once
// Reads saved values through their ranges (see SavedRange.h). A missing key, or one of another
// type, reads as the store's default, as the plain getters do; only a present value is checked.

#include "frame/core/Tick.h"
#include "frame/store/SavedRange.h"

#include <cstdint>
#include <optional>
#include <string>

class KeyValueStore;
class Log;

class SavedReader {
public:
    SavedReader(const KeyValueStore& store, const Log& log) : store_(store), log_(log) {}

    // `fallback` is the owner's default, taken by OutOfRange::Default and by a float that is not
    // a number.
    std::int32_t Int(const std::string& key, const SavedRange& range, std::int32_t fallback = 0) const;
    float Float(const std::string& key, const SavedRange& range, float fallback) const;
    bool Flag(const std::string& key, const SavedRange& range) const { return Int(key, range) == 1; }
    // A missing or unreadable tick count is no value; one out of range takes the fallback.
    std::optional<Tick> Ticks(const std::string& key, const SavedRange& range, Tick fallback) const;

    const KeyValueStore& store() const { return store_; }

private:
    double Checked(const std::string& key, const SavedRange& range, double value, double fallback) const;

    const KeyValueStore& store_;
    const Log& log_;
};
