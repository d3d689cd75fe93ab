#include "shell/DateHeader.h"

#include "frame/core/CivilDate.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::string_view, 7> DAY_NAMES{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MONTH_NAMES{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// "Tue, 22 Dec 2026 09:05:03 GMT": '#' stands for a digit, '_' for a letter of a name.
constexpr std::string_view SHAPE = "___, ## ___ #### ##:##:## GMT";

// Digits where the shape has them and its punctuation and zone exactly; names are checked apart.
bool HasShape(std::string_view text) {
    if (text.size() != SHAPE.size()) {
        return false;
    }
    for (std::size_t i = 0; i < SHAPE.size(); ++i) {
        const bool fits = SHAPE[i] == '#' ? text[i] >= '0' && text[i] <= '9' : SHAPE[i] == '_' || text[i] == SHAPE[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

int Number(std::string_view text, std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The index of the name in the list, or -1.
template <std::size_t N> int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

std::optional<Tick> DateHeader::ParseUtcTicks(std::string_view text) {
    if (!HasShape(text)) {
        return std::nullopt;
    }
    const int weekday = IndexOf(DAY_NAMES, text.substr(0, 3));
    const int month = IndexOf(MONTH_NAMES, text.substr(8, 3)) + 1;
    const int day = Number(text, 5, 2);
    const int year = Number(text, 12, 4);
    const int hour = Number(text, 17, 2);
    const int minute = Number(text, 20, 2);
    const int second = Number(text, 23, 2);
    if (weekday < 0 || month < 1 || year < 1 || day < 1 || !CivilDate::Exists(year, month, day) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    const std::int64_t days = CivilDate::DaysSinceUnixEpoch(year, month, day);
    // 1970-01-01 was a Thursday; the header's day name must be the date's own.
    if (((days % 7 + 7 + 4) % 7) != weekday) {
        return std::nullopt;
    }
    return UNIX_EPOCH_TICKS + days * DAY_TICKS + (hour * 3600 + minute * 60 + second) * SECOND_TICKS;
}
