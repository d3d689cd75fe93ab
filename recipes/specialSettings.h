#pragma once
// One row of the options panel: the three choices for one special quality, each with its
// highlight. A setter lights its choice, darkens the other two and stores the choice through the
// panel.

#include "frame/core/Behaviour.h"
#include "recipes/Quality.h"

class GameObject;
class TaskSettingsOverlay;

class specialSettings : public Behaviour {
public:
    TaskSettingsOverlay* parentPanel = nullptr;
    // The row's quality - 2.
    int index = 0;
    GameObject* AskShadow = nullptr;
    GameObject* BatchShadow = nullptr;
    GameObject* TrayShadow = nullptr;

    void Init(TaskSettingsOverlay& panel, int id);
    void SetAsk();
    void SetBatch();
    void SetTray();

private:
    void Highlight(TASK_SETTINGS chosen);
};
