/*
 * Fills the options rows from a station's taskSettings and writes each new choice straight back
 * into that array. Init must come before any setter, because Store reaches the station through
 * parentTask without a check.
 */
#include "recipes/TaskSettingsOverlay.h"

#include "recipes/Task.h"
#include "recipes/specialSettings.h"

void TaskSettingsOverlay::Init(Task& task) {
    parentTask = &task;
    for (int i = 0; i < NUM_SPECIAL_QUALITIES; ++i) {
        specialSettings& row = *specialsSettings[static_cast<std::size_t>(i)];
        row.Init(*this, i);
        switch (task.taskSettings[static_cast<std::size_t>(i)]) {
        case TRAY:
            row.SetTray();
            break;
        case BATCH:
            row.SetBatch();
            break;
        // ASK lands here, and so does a value that is none of the three.
        default:
            row.SetAsk();
            break;
        }
    }
}

void TaskSettingsOverlay::SetAsk(int index) { Store(index, ASK); }

void TaskSettingsOverlay::SetBatch(int index) { Store(index, BATCH); }

void TaskSettingsOverlay::SetTray(int index) { Store(index, TRAY); }

void TaskSettingsOverlay::Store(int index, TASK_SETTINGS setting) {
    parentTask->taskSettings[static_cast<std::size_t>(index)] = setting;
}
