/*
 * Compares the shell's current screen with the last one marked on each update, and restyles the
 * buttons only when they differ.
 */
#include "shell/ScreenButtonMarker.h"

#include "frame/core/GameObject.h"
#include "shell/GameMgr.h"

void ScreenButtonMarker::Update() {
    const int current = shell->GetCurrentScreenIndex();
    if (current == marked_) {
        return;
    }
    marked_ = current;
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
        buttons[index]->SetStyleClass(CURRENT, index == current);
    }
}
