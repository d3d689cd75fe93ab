/*
 * Checks DateHeader::ParseUtcTicks as the inverse of FormatHttpDate and as a strict reader of that
 * one form. Instants go through the formatter and back, and the result is compared with ticks that
 * TicksOf works out without the parser. A list of near misses then has to be refused.
 */
#include "shell/DateHeader.h"
#include "app/serve/HttpDate.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

// An instant before 1970 has a negative count and so lands below UNIX_EPOCH_TICKS: noon on 31
// December 1969 is 43200 seconds before it.
Tick TicksOf(sys_seconds instant) { return UNIX_EPOCH_TICKS + instant.time_since_epoch().count() * SECOND_TICKS; }

} // namespace

TEST(DateHeaderTest, ReadsWhatTheHostWrites) {
    const sys_seconds instants[] = {
        sys_days{2026y / December / 22} + 9h + 5min + 3s,
        sys_days{2028y / February / 29} + 23h + 59min + 59s,
        sys_days{1970y / January / 1},
        sys_days{1969y / December / 31} + 12h,
    };
    for (const sys_seconds instant : instants) {
        const std::string header = FormatHttpDate(instant);
        EXPECT_EQ(DateHeader::ParseUtcTicks(header), TicksOf(instant)) << header;
    }
}

TEST(DateHeaderTest, TheFirstYearCountsFromTickZero) {
    EXPECT_EQ(DateHeader::ParseUtcTicks("Mon, 01 Jan 0001 00:00:01 GMT"), SECOND_TICKS);
}

TEST(DateHeaderTest, RefusesEverythingButTheExactForm) {
    // The calendar counts as well as the layout: 29 February 2026 is refused while the one in 2028
    // above is read back.
    const char* refused[] = {
        "",
        "Tue, 22 Dec 2026 09:05:03 UTC",
        "Tue, 22 Dec 2026 09:05:03 GMT ",
        " Tue, 22 Dec 2026 09:05:03 GMT",
        "Tue, 2 Dec 2026 09:05:03 GMT",
        "Tue, 22 dec 2026 09:05:03 GMT",
        "Tue 22 Dec 2026 09:05:03 GMT",
        "Tuesday, 22-Dec-26 09:05:03 GMT",
        "Tue Dec 22 09:05:03 2026",
        "Wed, 22 Dec 2026 09:05:03 GMT", // the 22nd is a Tuesday
        "Tue, 22 Dec 2026 24:00:00 GMT",
        "Tue, 22 Dec 2026 09:60:00 GMT",
        "Tue, 22 Dec 2026 09:05:60 GMT",
        "Sun, 29 Feb 2026 09:05:03 GMT",
        "Sat, 00 Jan 2000 00:00:00 GMT",
        "Sat, 01 Jan 0000 00:00:00 GMT",
        "Tue, 22 Dec 2026 09:05:0x GMT",
        "Tue, 22 Dec 2026 09:05:03 GMX",
        "Tue, 22 Dec 2026 09:05:03 GMT\r\nSet-Cookie: a=1",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(DateHeader::ParseUtcTicks(text)) << '"' << text << '"';
    }
}
