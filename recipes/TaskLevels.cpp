/*
 * Raises a station's level, hands out upgrade points, opens the upgrade and respec panels, and
 * resets the station when the store is sold. LevelUp adds at most one level and one point per
 * call; at the cap it adds neither but still tells the book about a regular recipe and saves. A
 * panel is created only while its reference is empty, so a repeated press keeps the open one.
 * AddGiftLevel and Prestige change fields without saving them here.
 */
#include "recipes/Task.h"

#include "frame/view/Autorotator.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/core/Scene.h"
#include "frame/core/Log.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "recipes/TaskRespecPopup.h"
#include "recipes/TaskUpgradePurchaseOverlay.h"

#include <algorithm>
#include <string>

void Task::LevelUp() {
    const int cap = LevelCap();
    if (currentLevel < cap) {
        if (currentLevel == 1) {
            // Prestige leaves these percentages standing, so the first level gained after it
            // clears them.
            SpeedProgressPercentage = 0;
            CostProgressPercentage = 0;
            QualityProgressPercentage = 0;
        }
        LVLBar->Clear();
        currentLevel += 1;
        SetLevelText(false);
        upgradePoints += 1;
        UpgradeButton->AddImage().SetColor(UpgradeColor);
        // The folded station's arrow turns to the upgrade colour only while nothing can be sold.
        if (minimized && !SellButton->button()->interactable() && MinimizeArrow) {
            MinimizeArrow->SetColor(UpgradeColor);
        }
        SetPointsText();
        if (upgradePoints > 0 && !GemRotator->enabled()) {
            GemRotator->SetEnabled(true);
        }
        // Only levels 2 to 5 enlarge the batch: from 1 with an increase of 2 it reaches 9, then
        // stays.
        if (currentLevel <= 5) {
            MaxValues += taskData->LvlUpBatchIncrease;
        }
        // Follows the new batch size: a batch of 4 fills 0.25 per item.
        BatchBar->IncrementFillPercentage = 1.0f / static_cast<float>(MaxValues);
        if (currentLevel >= cap) {
            SetLevelText(true);
        }
    } else {
        SetLevelText(true);
    }
    // After the level is added, so that the level that reaches the requirement lights the dot.
    if (IsRegular()) {
        book->RegularLevelUp();
    }
    Save();
    SetBackgroundImage();
}

void Task::UpdateUpgradeTexts() {
    UpgradeButton->AddImage().SetColor(upgradePoints > 0 ? UpgradeColor : UpgradeDarkColor);
    SetPointsText();
}

void Task::ProcessLevelUp() {
    if (!UpgradePanelInst) {
        UpgradePanelInst = &scene().Instantiate(UpgradePanelGO, Frame);
        UpgradePanelInst->GetBehaviour<TaskUpgradePurchaseOverlay>()->Init(*this);
    }
    SetShown(CloseBtn, true);
    UpdateUpgradeTexts();
    if (IsRegular()) {
        book->DependencyMayUnlock(taskData->id);
    }
    Save();
}

void Task::Respec() {
    if (!RespecPanelInst) {
        RespecPanelInst = &scene().Instantiate(RespecPanelGO, Frame);
        RespecPanelInst->GetBehaviour<TaskRespecPopup>()->Init(*this);
    }
    SetShown(CloseBtn, true);
}

void Task::AddGiftLevel() {
    maxGiftLevel += 1;
    const int c = maxGiftLevel;
    SetLevelText(false);
    services().log.Info("Name: " + taskData->Name + " is now lvl: " + std::to_string(c));
    const float scale = static_cast<float>(c - 1);
    // When the cap goes from 4 to 5, a progress of 50 becomes 40.
    for (float* progress : {&SpeedProgressPercentage, &CostProgressPercentage, &QualityProgressPercentage}) {
        *progress = *progress * scale / static_cast<float>(c);
    }
}

void Task::Prestige() {
    InitFromSave = false;
    TimerFilling = false;
    Purchased = false;
    UnlockShown = false;
    distributorHired = false;
    currentLevel = 1;
    currXP = 0;
    LEVELUpXP = 0;
    currProgress = 0;
    upgradePoints = 0;
    GemRotator->SetEnabled(false);
    hasBoost = false;
    // Takes back the batch growth that LevelUp added.
    MaxValues = taskData->MaxValues;
    WorkerHired.fill(false);
}
