#pragma once
// Steps the recipe book's stations at every fixed step, in the order they were built and at the
// place in the scene's step where each would have had its own turn: the usual step of a station
// (a bake under way, Task::Step) comes in one tight loop instead of a scene call each. Time jumps
// and the sleeping page ask it for the fewest quiet steps of its running stations.

#include "frame/core/Behaviour.h"
#include "recipes/SlowSlotsPassed.h"

#include <vector>

class StationBook;
class Task;

class StationStepper : public Behaviour {
public:
    // The book that holds the stations; set when it builds them.
    const StationBook* book = nullptr;

    // Adds a station, after those added before it; the book adds each as it builds it.
    void Add(Task& station) { stations_.push_back(&station); }

    void FixedUpdate() override;
    int QuietSteps(int limit) const override;
    void SkipSteps(int steps) override;
    int StepsBeforeShown(int limit) const override;

private:
    // A station the scene would step now: started, not being destroyed, in the active hierarchy.
    static bool Running(const Task& station);
    template <class Ask> int Fewest(int limit, Ask ask) const;

    std::vector<Task*> stations_;
    // Kept between skips, so that a skip fills it without allocating.
    SlowSlotsPassed slowSlots_;
};
