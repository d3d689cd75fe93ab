/*
 * Hands a press on one of a row's three choices to the panel, together with the row's index; Init
 * must run first to supply both.
 */
#include "recipes/specialSettings.h"

#include "frame/core/GameObject.h"
#include "recipes/TaskSettingsOverlay.h"

void specialSettings::Init(TaskSettingsOverlay& panel, int id) {
    parentPanel = &panel;
    index = id;
}

void specialSettings::SetAsk() {
    Highlight(ASK);
    parentPanel->SetAsk(index);
}

void specialSettings::SetBatch() {
    Highlight(BATCH);
    parentPanel->SetBatch(index);
}

void specialSettings::SetTray() {
    Highlight(TRAY);
    parentPanel->SetTray(index);
}

void specialSettings::Highlight(TASK_SETTINGS chosen) {
    // Setting all three by comparison leaves just one lit, whatever was lit before.
    AskShadow->SetActive(chosen == ASK);
    BatchShadow->SetActive(chosen == BATCH);
    TrayShadow->SetActive(chosen == TRAY);
}
