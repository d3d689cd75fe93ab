/*
 * Passes scene steps, time jumps and quiet-step questions on to the running stations, in the order
 * they were added. What is the same for the whole loop, such as the slots, step count or clock, is
 * fetched once before it.
 */
#include "recipebook/StationStepper.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "recipes/Task.h"

#include <algorithm>

bool StationStepper::Running(const Task& station) {
    const GameObject& owner = station.gameObject();
    return station.started() && !owner.destroyPending() && owner.activeInHierarchy();
}

void StationStepper::FixedUpdate() {
    const StationBook::StepSlots& slots = book->stepSlots();
    const std::uint64_t step = scene().fixedStepCount();
    for (Task* station : stations_) {
        if (Running(*station)) {
            station->Step(slots, step);
        }
    }
}

// Each station is asked with the smallest count so far: from a limit of 10, answers of 6 and 8
// give 6. A count of 0 ends the loop early, and with no station running the limit comes back
// unchanged.
template <class Ask> int StationStepper::Fewest(int limit, Ask ask) const {
    int steps = limit;
    for (std::size_t i = 0; i < stations_.size() && steps > 0; ++i) {
        if (Running(*stations_[i])) {
            steps = std::min(steps, ask(*stations_[i], steps));
        }
    }
    return steps;
}

int StationStepper::QuietSteps(int limit) const {
    const JumpClock clock(book->Clock(), scene().midStep());
    return Fewest(limit, [&clock](const Task& station, int steps) { return station.QuietSteps(clock, steps); });
}

void StationStepper::SkipSteps(int steps) {
    const JumpClock clock(book->Clock(), scene().midStep());
    slowSlots_.Fill(clock, steps);
    for (Task* station : stations_) {
        if (Running(*station)) {
            station->SkipSteps(clock, slowSlots_, steps);
        }
    }
}

int StationStepper::StepsBeforeShown(int limit) const {
    return Fewest(limit, [](const Task& station, int steps) { return station.StepsBeforeShown(steps); });
}
