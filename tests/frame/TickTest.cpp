/*
 * Checks that tick counts survive the way to text and back, that malformed text gives no value,
 * and that minutes are cut towards zero.
 */
#include "frame/core/Tick.h"

#include <gtest/gtest.h>

TEST(Tick, TextRoundTripsFullSixtyFourBitRange) {
    for (Tick ticks : {Tick{0}, Tick{-1}, Tick{4294967296}, Tick{638712345678901234}, INT64_MAX, INT64_MIN}) {
        EXPECT_EQ(TicksFromText(TicksToText(ticks)), ticks) << ticks;
    }
    EXPECT_EQ(TicksToText(638712345678901234), "638712345678901234");
}

TEST(Tick, TextThatIsNotATickCountIsNoValue) {
    // The last entry has twenty digits and exceeds INT64_MAX: overflow is refused as well, not
    // clamped.
    for (const char* text : {"", " 12", "12 ", "12a", "1.5", "+", "99999999999999999999"}) {
        EXPECT_FALSE(TicksFromText(text).has_value()) << '"' << text << '"';
    }
}

TEST(Tick, WholeMinutesTruncate) {
    EXPECT_EQ(WholeMinutes(599999999), 0);
    EXPECT_EQ(WholeMinutes(600000000), 1);
    // One tick short of a minute below zero gives 0, where rounding down would give -1.
    EXPECT_EQ(WholeMinutes(-599999999), 0);
    EXPECT_EQ(WholeMinutes(MINUTE_TICKS * 90 + 5), 90);
}
