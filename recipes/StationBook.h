#pragma once
// What a station asks of the recipe book that holds it, and through the book of the game around
// it. The book (recipebook/TaskMgr) implements it and hands itself to every station it builds, so
// a station never reaches up into the book or the shell.

#include "frame/core/Tick.h"

#include <cstdint>
#include <limits>
#include <string>

class Task;
struct TaskSO;

// The book's refresh counter as a time jump reads it: its count now, the number of values it runs
// through, and the length of the slow slots' cycle.
struct RefreshClock {
    int counter = 0;
    int period = 1;
    int cycle = 1;

    // The counter `ahead` steps from now (a negative `ahead` looks back). The book counts each
    // step before its stations run it.
    int In(std::int64_t ahead) const {
        std::int64_t at = counter;
        if (at >= period && ahead > 0) {
            // A counter past its top starts again at the next step.
            at = 0;
            ahead -= 1;
        }
        // Jumps look a frame's steps ahead or back: a wrap or two, not worth a division.
        at += ahead;
        if (at < -period || at >= 2 * static_cast<std::int64_t>(period)) {
            at %= period;
        }
        at += at < 0 ? period : 0;
        at -= at >= period ? period : 0;
        return static_cast<int>(at);
    }
};

// The counter as one time jump reads it for every station, worked out once for all of them: the
// value the coming step counts, the newest value counted, and the places of the newest value and
// of the top in the slow slots' cycle.
struct JumpClock {
    JumpClock(const RefreshClock& clock, bool midStep)
        : period(clock.period), cycle(clock.cycle), next(clock.In(midStep ? 0 : 1)), last(clock.In(0)),
          lastInCycle(last % cycle), topInCycle((period - 1) % cycle) {}

    int period;
    int cycle;
    int next;
    int last;
    int lastInCycle;
    int topInCycle;
};

class StationBook {
public:
    // The slots due now: the station whose refresh slot the book's refresh counter names, and the
    // slow slot (the counter modulo the slow slots' cycle). Every station reads both at every
    // step, so the book keeps them as plain values, set by its own step before its stations run
    // theirs.
    struct StepSlots {
        // The counter values between two stations' refresh slots: a station's slot is its
        // SortID times this.
        static constexpr int REFRESH_SPACING = 15;
        // No SortID names this: no station refreshes now.
        static constexpr int NO_STATION = std::numeric_limits<int>::min();

        static StepSlots At(int counter, int slowCycle) {
            return {counter % REFRESH_SPACING == 0 ? counter / REFRESH_SPACING : NO_STATION, counter % slowCycle};
        }

        // The SortID of the station whose refresh slot is now, or NO_STATION.
        int refreshing = 0;
        int slow = 0;
    };
    const StepSlots& stepSlots() const { return stepSlots_; }
    // For time jumps: the counter with its period and the slow slots' cycle, read in one call.
    virtual RefreshClock Clock() const = 0;
    // False while the book restores the stations: their saves are ignored until then.
    virtual bool Loaded() const = 0;
    // The regular station of that id, or none.
    virtual const Task* Regular(int id) const = 0;

    // A special bake for the book to file: a tray, the batch or the special-bake popup.
    virtual void FileSpecial(const TaskSO& recipe, int quality) = 0;
    // A station became listable or was bought: the list is laid out again.
    virtual void ListChanged() = 0;
    // A station was bought: the owned-recipe counts are written again.
    virtual void CountsChanged() = 0;
    // A regular station spent an upgrade point: the recipes depending on it look again.
    virtual void DependencyMayUnlock(int id) = 0;

    // From the shell: the level cap of regular recipes, the times prestiged, the game clock, and
    // the note of a regular level-up.
    virtual int LevelCap() const = 0;
    virtual int TimesPrestiged() const = 0;
    virtual Tick Now() const = 0;
    virtual void RegularLevelUp() = 0;

    // From the coffee machine: the speed factor while boosted, the length of a boost in minutes,
    // and its purchase popup for a recipe's SortID at a coin price, titled name.
    virtual float BoostMultiplier() const = 0;
    virtual float BoostLength() const = 0;
    virtual void ShowBoostPopup(int sortID, int coincost, const std::string& name) = 0;

protected:
    ~StationBook() = default;

    StepSlots stepSlots_;
};
