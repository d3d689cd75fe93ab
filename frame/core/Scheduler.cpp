/*
 * Keeps routines and timed calls in two lists; Run resumes what is due, routines first, then
 * calls, and then Compact drops the dead entries. Stopping or cancelling only clears the alive
 * flag, so the indexes both loops walk by stay valid while game code runs inside them. Each loop
 * fixes its count beforehand, so entries appended meanwhile wait for the next Run.
 */
#include "frame/core/Scheduler.h"

#include <algorithm>
#include <limits>

// Sets when the entry resumes; false means the routine ended. Seconds count from `now`, not from
// the moment it was due: due at 1.0 but run at 1.25, a wait of 0.5 resumes at 1.75.
bool Scheduler::Park(RoutineEntry& entry, Wait wait, double now) {
    switch (wait.kind) {
    case Wait::Kind::Seconds:
        entry.resumeAt = now + wait.seconds;
        return true;
    case Wait::Kind::NextFrame:
        entry.resumeAt = now;
        return true;
    case Wait::Kind::Done:
        break;
    }
    return false;
}

void Scheduler::Start(RoutineEntry entry, double now) {
    Wait first = entry.routine();
    if (Park(entry, first, now)) {
        routines_.push_back(std::move(entry));
    }
}

void Scheduler::StartRoutine(Behaviour* owner, Routine routine, double now) {
    Start({owner, std::move(routine), now, true, false}, now);
}

void Scheduler::StartAnimation(Behaviour* owner, Routine routine, double now) {
    Start({owner, std::move(routine), now, true, true}, now);
}

bool Scheduler::animating() const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const RoutineEntry& entry) { return entry.alive && entry.animation; });
}

void Scheduler::Schedule(Behaviour* owner, std::function<void()> call, double now, float delay, float period) {
    calls_.push_back({owner, std::move(call), now + delay, period, true});
}

void Scheduler::StopRoutines(const Behaviour* owner) {
    for (auto& entry : routines_) {
        if (entry.owner == owner) {
            entry.alive = false;
        }
    }
}

void Scheduler::CancelCalls(const Behaviour* owner) {
    for (auto& entry : calls_) {
        if (entry.owner == owner) {
            entry.alive = false;
        }
    }
}

void Scheduler::DropOwner(const Behaviour* owner) {
    std::erase_if(routines_, [owner](const RoutineEntry& entry) { return entry.owner == owner; });
    std::erase_if(calls_, [owner](const CallEntry& entry) { return entry.owner == owner; });
}

double Scheduler::NextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& entry : routines_) {
        if (entry.alive) {
            due = std::min(due, entry.resumeAt);
        }
    }
    for (const auto& entry : calls_) {
        if (entry.alive) {
            due = std::min(due, entry.dueAt);
        }
    }
    return due;
}

void Scheduler::Run(double now) {
    RunRoutines(now);
    RunCalls(now);
    Compact();
}

void Scheduler::RunRoutines(double now) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].alive || routines_[i].resumeAt > now) {
            continue;
        }
        // The segment may start routines and so grow the list: work on a moved-out copy.
        Routine routine = std::move(routines_[i].routine);
        Wait next = routine();
        // Looked up again by index, since the segment may have grown the list and moved its
        // entries. A routine stopped during its own segment stays dead whatever wait it returned.
        RoutineEntry& entry = routines_[i];
        entry.routine = std::move(routine);
        if (entry.alive && !Park(entry, next, now)) {
            entry.alive = false;
        }
    }
}

void Scheduler::RunCalls(double now) {
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!calls_[i].alive || calls_[i].dueAt > now) {
            continue;
        }
        // Copied, because the call may schedule others and so reallocate the list that holds it.
        std::function<void()> call = calls_[i].call;
        if (calls_[i].period > 0) {
            // Steps from the due time, so lateness does not add up: due at 1.0 with period 0.5 but
            // run at 1.25, it is next due at 1.5. Missed periods are made up one per Run.
            calls_[i].dueAt += calls_[i].period;
        } else {
            calls_[i].alive = false;
        }
        call();
    }
}

void Scheduler::Compact() {
    std::erase_if(routines_, [](const RoutineEntry& entry) { return !entry.alive; });
    std::erase_if(calls_, [](const CallEntry& entry) { return !entry.alive; });
}
