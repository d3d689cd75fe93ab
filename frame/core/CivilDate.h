#pragma once
// Calendar dates of the proleptic Gregorian calendar and the ticks of their midnight. Dates carry
// no zone: a date turned into ticks is in whatever clock the caller reads (local now, universal).

#include "frame/core/Tick.h"

#include <cstdint>

inline constexpr Tick DAY_TICKS = 24 * 60 * MINUTE_TICKS;

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;

    friend bool operator==(const CivilDate&, const CivilDate&) = default;

    // 28 to 31; month must be 1 to 12.
    static int DaysInMonth(int year, int month);
    // A day that exists in that year: month 1 to 12, day 1 to the month's length.
    static bool Exists(int year, int month, int day);
    // Days from 1970-01-01 to the date (negative before it).
    static std::int64_t DaysSinceUnixEpoch(std::int64_t year, int month, int day);
    // The ticks of 00:00 on that date, which must exist (negative before year 1).
    static Tick MidnightTicks(int year, int month, int day);
    // The date a moment falls on (ticks from 0).
    static CivilDate Of(Tick ticks);
};
