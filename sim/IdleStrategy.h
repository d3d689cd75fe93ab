#pragma once
// The idle player: taps nothing in the bakery, only takes what comes back to it: the offline
// coins of a return, the hourly gift and the gift box it brings.

#include "sim/Strategy.h"

class IdleStrategy : public Strategy {
public:
    double ThinkSeconds() const override { return 60; }
    void Act(SimBakery& bakery) override;
};
