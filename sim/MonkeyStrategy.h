#pragma once
// The monkey: at every think it taps one control at random among all that take a press right
// now, through the same press the browser's input makes.

#include "frame/core/RandomSource.h"
#include "sim/Strategy.h"

class MonkeyStrategy : public Strategy {
public:
    explicit MonkeyStrategy(unsigned seed) : random_(seed) {}

    double ThinkSeconds() const override { return 0.5; }
    void Act(SimBakery& bakery) override;

private:
    RandomSource random_;
};
