#include "recipes/SlowSlotsPassed.h"

#include <gtest/gtest.h>

#include <vector>

// Against the book's counter stepped one step at a time: for periods shorter and longer than the
// cycle, from every counter, skips from one step to beyond two periods.
TEST(SlowSlotsPassedTest, EachSlotIsTheLastSkippedStepThatCountedIt) {
    SlowSlotsPassed passed;
    for (const auto& [period, cycle] : {std::pair{7, 3}, {7, 7}, {12, 5}, {5, 9}}) {
        for (int start = 0; start < period; ++start) {
            for (int steps = 1; steps <= 2 * period + 3; ++steps) {
                std::vector<int> expected(static_cast<std::size_t>(cycle) + 2, 0);
                int counter = start;
                for (int step = 1; step <= steps; ++step) {
                    counter = counter + 1 > period - 1 ? 0 : counter + 1;
                    expected[static_cast<std::size_t>(counter % cycle)] = step;
                }
                passed.Fill(JumpClock(RefreshClock{counter, period, cycle}, false), steps);
                for (int id = 0; id < static_cast<int>(expected.size()); ++id) {
                    ASSERT_EQ(passed.LastOf(id), expected[static_cast<std::size_t>(id)])
                        << "period " << period << ", cycle " << cycle << ", from " << start << ", " << steps
                        << " steps, slot " << id;
                }
            }
        }
    }
}
