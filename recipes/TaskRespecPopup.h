#pragma once
// The respec panel: returns every spent upgrade point of a station for a gem price.

#include "frame/core/Behaviour.h"

class Task;
class Text;

class TaskRespecPopup : public Behaviour {
public:
    Task* parentTask = nullptr;
    Text* GemPriceText = nullptr;
    int gemCost = 9999;

    void Init(Task& task);
    void ApplyRespec();
    void RespecConfirmed();
    void Close();

    // The gem price of a respec: 0 when nothing was spent.
    static int Price(int level, int points, float displayMultiplier);
};
