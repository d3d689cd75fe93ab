#include "recipebook/StationStepper.h"

#include "frame/core/GameObject.h"
#include "recipes/Task.h"

#include <algorithm>

bool StationStepper::Running(const Task& station) {
    const GameObject& owner = station.gameObject();
    return station.started() && !owner.destroyPending() && owner.activeInHierarchy();
}

void StationStepper::FixedUpdate() {
    const StationBook::StepSlots& slots = book->stepSlots();
    for (Task* station : stations_) {
        if (Running(*station)) {
            station->Step(slots);
        }
    }
}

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
    return Fewest(limit, [](const Task& station, int steps) { return station.QuietSteps(steps); });
}

void StationStepper::SkipSteps(int steps) {
    for (Task* station : stations_) {
        if (Running(*station)) {
            station->SkipSteps(steps);
        }
    }
}

int StationStepper::StepsBeforeShown(int limit) const {
    return Fewest(limit, [](const Task& station, int steps) { return station.StepsBeforeShown(steps); });
}
