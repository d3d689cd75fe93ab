// Time jumps: how long the station bakes on with nothing to announce, and that stretch passed at
// once with the arithmetic of stepping it.
#include "recipes/Task.h"

#include "recipes/SlowSlotsPassed.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Autorotator.h"
#include "frame/view/Button.h"
#include "frame/view/Filler.h"

#include <algorithm>
#include <string>

namespace {

// A value less than one period below 0 or above it, brought into 0 to period - 1.
int Wrapped(int value, int period) { return value < 0 ? value + period : value >= period ? value - period : value; }

} // namespace

int Task::StepsBeforeRefreshSlot(const RefreshClock& clock, int limit) const {
    // Inside a step the book has counted it already; between steps its next count comes first.
    return StepsBeforeRefreshSlot(clock.period, clock.In(scene().midStep() ? 0 : 1), limit);
}

int Task::StepsBeforeRefreshSlot(int period, int next, int limit) const {
    const int slot = RefreshSlot();
    if (slot >= period) {
        return limit;
    }
    return std::min(limit, Wrapped(slot - next, period));
}

bool Task::NothingDue() const {
    // Work that only a real step does: the folded panel's arrow, and the step's events.
    return !minimized && !EventDue();
}

bool Task::PassedRefreshSlot(const JumpClock& clock, int steps) const {
    const int slot = RefreshSlot();
    if (slot >= clock.period) {
        return false;
    }
    if (steps >= clock.period) {
        return true;
    }
    // The skipped steps' counters run down from the book's counter now (it has counted every
    // skipped step).
    const int back = Wrapped(clock.last - slot, clock.period);
    return back >= 0 && back < steps;
}

bool Task::RefreshOnlyRepaints() const {
    if (ChargedBySpeed() != TimeBar->SuperFilled) {
        return false;
    }
    // A recipe whose dependency is met is offered once; a failed dependency of an offered recipe
    // is logged at every refresh.
    const bool offered = Purchased || UnlockShown;
    if (taskData->isGiftOrEvent()) {
        return offered;
    }
    if (taskData->DependencyTaskID == -1) {
        return taskData->DependencyPrestige != -1 || offered;
    }
    return DependencyPassed() ? offered : !UnlockShown;
}

int Task::QuietSteps(const JumpClock& clock, int limit) const {
    if (!NothingDue()) {
        return 0;
    }
    int quiet = StepsBeforeRefreshSlot(clock.period, clock.next, limit);
    if (quiet < limit && RefreshOnlyRepaints()) {
        quiet = limit;
    }
    return TimerFilling ? TimeBar->IncrementsBeforeFull(BarAmount(), quiet) : quiet;
}

int Task::StepsBeforeSlowSlot(const RefreshClock& clock, int limit) const {
    const int id = taskData->SortID;
    if (id >= clock.cycle || id >= clock.period) {
        return limit;
    }
    // The counter runs up from its next value to its top and then from 0; the slot is the first
    // value that the cycle takes to this station's id.
    const int next = clock.In(scene().midStep() ? 0 : 1);
    const int ahead = Wrapped(id - next % clock.cycle, clock.cycle);
    return std::min(limit, next + ahead < clock.period ? ahead : clock.period - next + id);
}

bool Task::SlowSlotOnlyRepaints() const {
    // A boost's filler counts its minutes down there.
    if (hasBoost) {
        return false;
    }
    if (Coffee) {
        const bool shown = book->TimesPrestiged() > 0;
        if (Coffee->activeSelf() != shown ||
            (shown && (!Coffee->button()->interactable() || BoostFiller->GetPercentage() != 0))) {
            return false;
        }
    }
    return EveryWorkerMarker([](const GameObject& marker, bool shows) { return marker.activeSelf() == shows; });
}

bool Task::RefreshShowsNothingNew() const {
    if (!RefreshOnlyRepaints()) {
        return false;
    }
    // The texts and the gem that a sale or a level changes are drawn as they change, but for the
    // cap mark of a level restored from the save.
    return shownPoints_ == upgradePoints && GemRotator->enabled() == (upgradePoints > 0) &&
           shownLevel_ == std::pair{currentLevel, currentLevel >= LevelCap()};
}

int Task::StepsBeforeShown(int limit) const {
    if (!NothingDue()) {
        return 0;
    }
    const RefreshClock clock = book->Clock();
    int shown = limit;
    if (!RefreshShowsNothingNew()) {
        shown = StepsBeforeRefreshSlot(clock, shown);
    }
    if (!SlowSlotOnlyRepaints()) {
        shown = StepsBeforeSlowSlot(clock, shown);
    }
    return TimerFilling ? TimeBar->IncrementsBeforeFull(BarAmount(), shown) : shown;
}

void Task::AdvanceTimeBar(int steps) {
    if (TimerFilling && steps > 0) {
        TimeBar->SkipIncrements(BarAmount(), steps);
    }
}

void Task::SkipSteps(const JumpClock& clock, const SlowSlotsPassed& slowSlots, int steps) {
    // Of the slow slots passed only the last one's save of the time bar stays; its coffee state
    // and worker markers read what no quiet step changes. A refresh passed repaints the same
    // state at the end as at its step: it reads neither the time bar nor what a quiet step changes.
    const bool refresh = PassedRefreshSlot(clock, steps) && RefreshOnlyRepaints();
    const int slow = slowSlots.LastOf(taskData->SortID);
    if (slow > 0) {
        AdvanceTimeBar(slow);
        SlowSlot();
    }
    AdvanceTimeBar(steps - slow);
    SetTimeText();
    if (refresh) {
        ForceUpdate();
    }
}
