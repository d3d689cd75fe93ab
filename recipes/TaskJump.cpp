// Time jumps: how long the station bakes on with nothing to announce, and that stretch passed at
// once with the arithmetic of stepping it.
#include "recipes/Task.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Autorotator.h"
#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <string>

namespace {

// A value less than one period below 0 or above it, brought into 0 to period - 1.
int Wrapped(int value, int period) { return value < 0 ? value + period : value >= period ? value - period : value; }

} // namespace

int Task::StepsBeforeRefreshSlot(const RefreshClock& clock, int limit) const {
    const int slot = RefreshSlot();
    if (slot >= clock.period) {
        return limit;
    }
    // Inside a step the book has counted it already; between steps its next count comes first.
    const int next = clock.In(scene().midStep() ? 0 : 1);
    return std::min(limit, Wrapped(slot - next, clock.period));
}

int Task::LastSlowSlot(const RefreshClock& clock, int steps) const {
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

bool Task::PassedRefreshSlot(const RefreshClock& clock, int steps) const {
    const int slot = RefreshSlot();
    if (slot >= clock.period) {
        return false;
    }
    if (steps >= clock.period) {
        return true;
    }
    // The skipped steps' counters run down from the book's counter now (it has counted every
    // skipped step); one past its top has run straight up to there.
    const int last = clock.In(0);
    const int back = last >= clock.period ? last - slot : Wrapped(last - slot, clock.period);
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

int Task::QuietSteps(int limit) const {
    if (!NothingDue()) {
        return 0;
    }
    int quiet = StepsBeforeRefreshSlot(book->Clock(), limit);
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
    if (std::all_of(WorkerHired.begin(), WorkerHired.end(), [](bool hired) { return hired; })) {
        return true;
    }
    const float coins = FinanceMgr::Instance().GetCoins();
    for (std::size_t slot = 0; slot < WorkerHired.size() && slot < WorkerPlus.size(); ++slot) {
        if (!WorkerHired[slot] && WorkerPlus[slot] &&
            WorkerPlus[slot]->activeSelf() != (coins >= taskData->workerCosts[slot])) {
            return false;
        }
    }
    return true;
}

bool Task::RefreshShowsNothingNew() const {
    if (!RefreshOnlyRepaints()) {
        return false;
    }
    // The texts and the gem that a sale or a level changes are drawn as they change, but for the
    // cap mark of a level restored from the save.
    const bool pointsShown = UpgradeButtonTxt->text() == std::to_string(upgradePoints);
    return pointsShown && GemRotator->enabled() == (upgradePoints > 0) &&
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

void Task::SkipSteps(int steps) {
    // Of the slow slots passed only the last one's save of the time bar stays; its coffee state
    // and worker markers read what no quiet step changes. A refresh passed repaints the same
    // state at the end as at its step: it reads neither the time bar nor what a quiet step changes.
    const RefreshClock clock = book->Clock();
    const bool refresh = PassedRefreshSlot(clock, steps) && RefreshOnlyRepaints();
    const int slow = LastSlowSlot(clock, steps);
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
