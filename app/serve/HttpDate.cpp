/*
 * Formats an instant as the fixed-width GMT date that HTTP headers use, splitting it into a
 * calendar day and the time within that day.
 */
#include "app/serve/HttpDate.h"

#include <array>
#include <cstdio>

std::string FormatHttpDate(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    static constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    // Calendar arithmetic rather than gmtime/strftime: no locale, no shared static buffer.
    const auto seconds = floor<std::chrono::seconds>(instant);
    // Flooring also holds before 1970: one second before the epoch falls on the previous day at
    // 23:59:59, not at a negative time.
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};

    char text[40];
    // c_encoding counts from Sunday as 0, as the table does; months count from 1, hence the
    // subtraction.
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", kWeekdays[weekday{day}.c_encoding()],
                  static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}
