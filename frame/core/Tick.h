#pragma once
// Moments and durations as ticks: 100-nanosecond intervals since 0001-01-01 00:00.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Tick = std::int64_t;

inline constexpr Tick SECOND_TICKS = 10000000;
inline constexpr Tick MINUTE_TICKS = 600000000;
// 1970-01-01 00:00 counted from 0001-01-01 00:00.
inline constexpr Tick UNIX_EPOCH_TICKS = 621355968000000000;

// Whole minutes of a tick difference, truncating toward zero.
constexpr std::int64_t WholeMinutes(Tick difference) { return difference / MINUTE_TICKS; }

// Ticks are saved as the decimal digits of the signed count.
std::string TicksToText(Tick ticks);

// Reads text written by TicksToText; anything else (empty, stray characters, out of range) is no value.
std::optional<Tick> TicksFromText(std::string_view text);
