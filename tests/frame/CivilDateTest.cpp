/*
 * Checks the conversion between calendar dates and tick counts in both directions, and which dates
 * exist. The EDGES table drives the first test, which compares neighbouring midnights and reads
 * ticks back as dates. Its checks are relative, so an origin shifted equally in both directions
 * would still pass. The second test therefore pins absolute moments.
 */
#include "frame/core/CivilDate.h"

#include <gtest/gtest.h>

namespace {

struct DayEdge {
    CivilDate last;
    CivilDate next;
};

// The last day of a month and the day after it, across month, leap-day and year ends.
constexpr DayEdge EDGES[] = {
    {{2026, 4, 30}, {2026, 5, 1}}, {{2026, 10, 31}, {2026, 11, 1}}, {{2026, 12, 31}, {2027, 1, 1}},
    {{2027, 2, 28}, {2027, 3, 1}}, {{2028, 2, 28}, {2028, 2, 29}},  {{2028, 2, 29}, {2028, 3, 1}},
    {{2100, 2, 28}, {2100, 3, 1}}, {{2000, 2, 29}, {2000, 3, 1}},   {{1969, 12, 31}, {1970, 1, 1}},
};

TEST(CivilDateTest, MidnightsOfConsecutiveDaysAreOneDayApartAndReadBackAsTheirDates) {
    for (const auto& [last, next] : EDGES) {
        SCOPED_TRACE(std::to_string(last.year) + "-" + std::to_string(last.month) + "-" + std::to_string(last.day));
        const Tick midnight = CivilDate::MidnightTicks(last.year, last.month, last.day);
        EXPECT_EQ(CivilDate::MidnightTicks(next.year, next.month, next.day) - midnight, DAY_TICKS);
        EXPECT_EQ(CivilDate::Of(midnight), last);
        // One tick before the next midnight still belongs to the old day, so Of has to round down
        // within a day.
        EXPECT_EQ(CivilDate::Of(midnight + DAY_TICKS - 1), last) << "the last tick of the day";
        EXPECT_EQ(CivilDate::Of(midnight + DAY_TICKS), next);
    }
}

TEST(CivilDateTest, KnownMomentsAndTheDaysThatExist) {
    EXPECT_EQ(CivilDate::MidnightTicks(1970, 1, 1), UNIX_EPOCH_TICKS);
    EXPECT_EQ(CivilDate::MidnightTicks(1, 1, 1), 0);
    // 2026-12-24 00:00 is 1798070400 seconds after the Unix epoch.
    EXPECT_EQ(CivilDate::MidnightTicks(2026, 12, 24), UNIX_EPOCH_TICKS + 1798070400LL * SECOND_TICKS);
    EXPECT_TRUE(CivilDate::Exists(2028, 2, 29));
    EXPECT_FALSE(CivilDate::Exists(2027, 2, 29));
    // 2100 divides by 100 but not by 400, so it is no leap year, while 2000 in EDGES is one.
    EXPECT_FALSE(CivilDate::Exists(2100, 2, 29));
    EXPECT_FALSE(CivilDate::Exists(2026, 4, 31));
    EXPECT_FALSE(CivilDate::Exists(2026, 13, 1));
    EXPECT_FALSE(CivilDate::Exists(2026, 1, 0));
}

} // namespace
