#pragma once
// How a simulated player plays: called at every think of play, it looks at the bakery and acts
// through the game's own operations. A feature that lands later joins a strategy as one more
// step of its Act.

#include <memory>
#include <optional>
#include <string>

class SimBakery;

class Strategy {
public:
    virtual ~Strategy() = default;

    // Seconds of play between two thinks.
    virtual double ThinkSeconds() const = 0;
    virtual void Act(SimBakery& bakery) = 0;

    // "idle", "active" or "monkey"; none for any other name.
    static std::unique_ptr<Strategy> Named(const std::string& name, unsigned seed);
};
