#include "recipes/SlowSlotsPassed.h"

#include <algorithm>
#include <cstdint>

void SlowSlotsPassed::Fill(const JumpClock& clock, int steps) {
    last_.assign(static_cast<std::size_t>(clock.cycle), 0);
    // The counters run down from the book's counter now (it has counted every skipped step) and on
    // from the top of the period before: that stretch holds every slot the counter reaches.
    const std::int64_t reach = std::min<std::int64_t>(steps, std::int64_t{clock.last} + 1 + clock.period);
    int unseen = std::min(clock.cycle, clock.period);
    int counter = clock.last;
    int inCycle = clock.lastInCycle;
    for (std::int64_t back = 0; back < reach && unseen > 0; ++back) {
        int& last = last_[static_cast<std::size_t>(inCycle)];
        if (last == 0) {
            last = steps - static_cast<int>(back);
            --unseen;
        }
        if (counter == 0) {
            counter = clock.period - 1;
            inCycle = clock.topInCycle;
        } else {
            --counter;
            inCycle = inCycle == 0 ? clock.cycle - 1 : inCycle - 1;
        }
    }
}
