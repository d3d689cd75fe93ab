#pragma once
// Routines that wait and resume, and timed (once or repeating) calls, resumed from the frame loop.
//
// A routine is a callable that runs one segment each time it is resumed and says how long to wait
// before the next one; it keeps its progress in its own captured state. Everything scheduled belongs
// to a behaviour and is dropped when that behaviour is destroyed.

#include "frame/core/Wait.h"

#include <functional>
#include <vector>

class Behaviour;

using Routine = std::function<Wait()>;

class Scheduler {
public:
    // Runs the routine's first segment at once, as starting it does, then keeps it until it ends.
    void StartRoutine(Behaviour* owner, Routine routine, double now);
    // The same, for a routine that moves something on screen: while one runs, animating() is true
    // and the page keeps drawing at its full frame rate.
    void StartAnimation(Behaviour* owner, Routine routine, double now);
    // Calls `call` at now + delay, then every `period` seconds; a period of 0 calls once.
    void Schedule(Behaviour* owner, std::function<void()> call, double now, float delay, float period);
    void StopRoutines(const Behaviour* owner);
    void CancelCalls(const Behaviour* owner);
    // Forgets everything of a destroyed behaviour; never called while Run is under way.
    void DropOwner(const Behaviour* owner);

    // Resumes what is due at `now`. What is scheduled while this runs waits for the next call.
    void Run(double now);

    bool empty() const { return routines_.empty() && calls_.empty(); }
    // The earliest moment anything waits for; infinity when nothing does.
    double NextDue() const;
    bool animating() const;

private:
    struct RoutineEntry {
        Behaviour* owner;
        Routine routine;
        double resumeAt;
        bool alive;
        bool animation;
    };
    struct CallEntry {
        Behaviour* owner;
        std::function<void()> call;
        double dueAt;
        float period;
        bool alive;
    };

    static bool Park(RoutineEntry& entry, Wait wait, double now);
    void Start(RoutineEntry entry, double now);
    void RunRoutines(double now);
    void RunCalls(double now);
    void Compact();

    std::vector<RoutineEntry> routines_;
    std::vector<CallEntry> calls_;
};
