#pragma once
// The whole save as one text, to carry to another device or keep as a backup.
//
//   crumbclock-save 1 <entries> <checksum>
//   <shared><kind><rest of key>\t<value>      one line per key, keys in order
//
// Each key is written as the count of leading characters it shares with the key before it and the
// rest, so the long runs of one station's keys cost little. Kinds: i an int in decimal, f a float
// as the eight hex digits of its bits (exact, and no float parsing), s a text. Keys and texts
// escape backslash, tab, line feed and carriage return. The checksum is FNV-1a (64 bits, hex) of
// every byte after the first line: it catches a text damaged on the way or edited by hand, not a
// forger.
//
// Reading treats the text as hostile: any fault refuses the whole text with a sentence for the
// player, and nothing of it is used.

#include "frame/store/StoreValue.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SaveText {

inline constexpr int VERSION = 1;

// As the store holds them.
using Values = std::map<std::string, StoreValue, std::less<>>;

struct Reading {
    Values values;
    // Empty when the text was read; otherwise why it was refused, in words for the player.
    std::string refusal;
};

std::string Write(const Values& values);
// The same in two parts, for a writer that keeps the lines it wrote: one key's line, after the key
// before it (none for the first), and the whole text around the lines of `entries` keys.
void AppendLine(std::string& body, const std::string* previous, const std::string& key, const StoreValue& value);
std::string Framed(std::size_t entries, std::string_view body);
Reading Read(std::string_view text);

} // namespace SaveText
