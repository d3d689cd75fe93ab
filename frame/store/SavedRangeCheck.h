#pragma once
// Checks a whole save from outside (an imported text, a backup) against the range tables its
// owners read their keys with (SavedRange.h), before it may replace the running save. Loading
// mends a value out of range and goes on; a save offered from outside is refused instead, so the
// player learns it is not sound while their own save is still there.
//
// Each owner of saved keys gives one lookup: the range of a key it owns, or null for a key that
// is not its own (or that it checks on its own when it loads).

#include "frame/store/SavedRange.h"
#include "frame/store/StoreValue.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using SavedRangeLookup = const SavedRange* (*)(std::string_view key);

// Empty when every value lies in the range of its key; otherwise the first one that does not, in
// words for the player. A key with a range holds a number, or a tick count as text.
std::string CheckSavedRanges(const std::map<std::string, StoreValue, std::less<>>& values, std::span<const SavedRangeLookup> owners);

// The entry of a fixed key in a table; null when none.
const SavedRange* KeyRange(std::span<const SavedRange> table, std::string_view key);

// The entry of `field` in a table: the field itself, or an indexed chain that starts with it
// ("worker" for "worker0Unlocked"); null when none.
const SavedRange* FieldRange(std::span<const SavedRange> table, std::string_view field);

// The part of `key` after `lead` and a decimal index ("cost" for "task12cost" after "task").
std::optional<std::string_view> AfterIndex(std::string_view key, std::string_view lead);
