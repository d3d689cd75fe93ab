// Time jumps: how long the station bakes on with nothing to announce, and that stretch passed at
// once with the arithmetic of stepping it.
#include "recipes/Task.h"

#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Filler.h"

#include <algorithm>

namespace {

// A value less than one period below 0 or above it, brought into 0 to period - 1.
int Wrapped(int value, int period) { return value < 0 ? value + period : value >= period ? value - period : value; }

} // namespace

int Task::StepsBeforeRefreshSlot(int limit) const {
    const RefreshClock clock = book->Clock();
    const int slot = taskData->SortID * 15;
    if (slot >= clock.period) {
        return limit;
    }
    // Inside a step the book has counted it already; between steps its next count comes first.
    const int next = clock.In(scene().midStep() ? 0 : 1);
    return std::min(limit, Wrapped(slot - next, clock.period));
}

int Task::LastSlowSlot(int steps) const {
    const RefreshClock clock = book->Clock();
    const int period = clock.period;
    const int cycle = clock.cycle;
    const int id = taskData->SortID;
    if (id >= cycle) {
        return 0;
    }
    // The skipped steps' counters, newest first, run down from the book's counter now (it has
    // counted every skipped step) and on below 0 from the top of the previous cycle.
    const int last = clock.In(0);
    auto newestSlotUpTo = [&](int top) { return top < id ? -1 : top - (top - id) % cycle; };
    if (const int slot = newestSlotUpTo(last); slot >= 0 && last - slot < steps) {
        return steps - (last - slot);
    }
    if (steps - 1 > last) {
        const int slot = newestSlotUpTo(period - 1);
        const int back = last + 1 + (period - 1 - slot);
        if (slot >= 0 && back < steps) {
            return steps - back;
        }
    }
    return 0;
}

bool Task::NothingDue() const {
    // Work that only a real step does: the first pass, the folded panel's arrow, a bake the baker
    // starts, a full batch to announce, the end of a boost (the coffee state ends it).
    if (firstpass || minimized) {
        return false;
    }
    if (!TimerFilling && WorkerHired[0] && currProgress < MaxValues) {
        return false;
    }
    if (currProgress >= MaxValues && BatchBar->GetPercentage() < 100.0f) {
        return false;
    }
    return !(hasBoost && book->Now() >= BoostEndTime);
}

int Task::QuietSteps(int limit) const {
    if (!NothingDue()) {
        return 0;
    }
    const int quiet = StepsBeforeRefreshSlot(limit);
    return TimerFilling ? TimeBar->IncrementsBeforeFull(BarAmount(), quiet) : quiet;
}

int Task::StepsBeforeShown(int limit) const {
    if (!NothingDue()) {
        return 0;
    }
    return TimerFilling ? TimeBar->IncrementsBeforeFull(BarAmount(), limit) : limit;
}

void Task::AdvanceTimeBar(int steps) {
    if (TimerFilling && steps > 0) {
        TimeBar->SkipIncrements(BarAmount(), steps);
    }
}

void Task::SkipSteps(int steps) {
    // Of the slow slots passed only the last one's save of the time bar stays; its coffee state
    // and worker markers read what no quiet step changes.
    const int slow = LastSlowSlot(steps);
    if (slow > 0) {
        AdvanceTimeBar(slow);
        SlowSlot();
    }
    AdvanceTimeBar(steps - slow);
    SetTimeText();
}
