/*
 * Converts between Gregorian dates and ticks by way of a whole number of days since 1970-01-01.
 * MidnightTicks goes one way and Of the other, dropping the time of day.
 */
#include "frame/core/CivilDate.h"

#include <cassert>

int CivilDate::DaysInMonth(int year, int month) {
    assert(month >= 1 && month <= 12 && "CivilDate::DaysInMonth: months run from 1 to 12");
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool CivilDate::Exists(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Howard Hinnant's days_from_civil: years counted from March, so that the leap day ends a year.
std::int64_t CivilDate::DaysSinceUnixEpoch(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // falls in era -1 as its year 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March counts as month 0, so 1 March is day 0 and 1 January is day 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days separate 1 March of year 0 from
    // 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

Tick CivilDate::MidnightTicks(int year, int month, int day) {
    assert(Exists(year, month, day) && "CivilDate::MidnightTicks: pass a date that exists");
    return UNIX_EPOCH_TICKS + DaysSinceUnixEpoch(year, month, day) * DAY_TICKS;
}

// The inverse, Hinnant's civil_from_days.
CivilDate CivilDate::Of(Tick ticks) {
    // Rounds down as well: one tick before the epoch belongs to day -1, not day 0.
    const std::int64_t z =
        (ticks - UNIX_EPOCH_TICKS) / DAY_TICKS - ((ticks - UNIX_EPOCH_TICKS) % DAY_TICKS < 0 ? 1 : 0) + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a March-based year, so their calendar year is one higher.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}
