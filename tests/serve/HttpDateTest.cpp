/*
 * Checks FormatHttpDate against a table of fixed instants with known texts, then checks the shape
 * of the current time, whose exact value cannot be known beforehand.
 */
#include "app/serve/HttpDate.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace std::chrono;

struct DateCase {
    sys_time<milliseconds> instant;
    const char* expected;
};

// The instants sit on edges: the epoch, a leap day, a year's last second, and 2038-01-19 03:14:08,
// which is second 2147483648, one more than a signed 32-bit count holds.
const DateCase kDateCases[] = {
    {sys_days{1970y / January / 1}, "Thu, 01 Jan 1970 00:00:00 GMT"},
    {sys_days{2026y / December / 22} + 9h + 5min + 3s, "Tue, 22 Dec 2026 09:05:03 GMT"},
    // Sub-seconds are dropped, never rounded into the next day.
    {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms, "Thu, 29 Feb 2024 23:59:59 GMT"},
    {sys_days{1999y / December / 31} + 23h + 59min + 59s, "Fri, 31 Dec 1999 23:59:59 GMT"},
    {sys_days{2000y / March / 1}, "Wed, 01 Mar 2000 00:00:00 GMT"},
    {sys_days{2038y / January / 19} + 3h + 14min + 8s, "Tue, 19 Jan 2038 03:14:08 GMT"},
};

TEST(HttpDate, FormatsEachInstantAsImfFixdate) {
    for (const DateCase& c : kDateCases) {
        EXPECT_EQ(FormatHttpDate(c.instant), c.expected);
    }
}

TEST(HttpDate, NowHasTheFormTheGameParses) {
    const std::regex form(R"(^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} )"
                          R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d{2}:\d{2}:\d{2} GMT$)");
    EXPECT_TRUE(std::regex_match(FormatHttpDate(system_clock::now()), form));
}

} // namespace
