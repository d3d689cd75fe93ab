/*
 * Turns a strategy's name into a new player owned by the caller; the seed reaches the monkey
 * alone, and an unknown name gives null.
 */
#include "sim/Strategy.h"

#include "sim/ActiveStrategy.h"
#include "sim/IdleStrategy.h"
#include "sim/MonkeyStrategy.h"

std::unique_ptr<Strategy> Strategy::Named(const std::string& name, unsigned seed) {
    if (name == "idle") {
        return std::make_unique<IdleStrategy>();
    }
    if (name == "active") {
        return std::make_unique<ActiveStrategy>();
    }
    if (name == "monkey") {
        return std::make_unique<MonkeyStrategy>(seed);
    }
    return nullptr;
}
