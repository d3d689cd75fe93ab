#pragma once
// The active player: claims whatever can be claimed (awards too), bakes and sells by hand where no staff does,
// spends every upgrade point, buys the cheapest useful thing it can afford (a recipe, a baker,
// then a cashier, then a manager), puts special desserts into the display cases and sells the
// store once every available recipe is at the cap.

#include "sim/Strategy.h"

class Task;

class ActiveStrategy : public Strategy {
public:
    double ThinkSeconds() const override { return 1; }
    void Act(SimBakery& bakery) override;

private:
    struct Purchase {
        Task* station = nullptr;
        // -1 buys the recipe; 0 to 2 hire that worker.
        int worker = -1;
        float price = 0;
    };
    static Purchase CheapestUseful();
    static void Buy(const Purchase& purchase);
};
