#pragma once
// The conveyor belt panel of a station: the belt's price (or "HIRED"), a buy button and a close
// button. Created by Task::onDistributorClicked, which runs Init; both buttons close it.

#include "frame/core/Behaviour.h"

class Task;
class Text;

class TaskConveryorBeltPurchaseOverlay : public Behaviour {
public:
    Task* parentTask = nullptr;
    Text* DistributorText = nullptr;

    void Init(Task& task);
    // Nothing once the belt is bought. Otherwise counts a belt purchase in the statistics, lets
    // the station buy it (which it refuses when the coins fall short) and closes the panel.
    void HireDistributor();
    void Close();
};
