/*
 * Turns a Task's upgrade points into speed, price or quality. Init binds the task and has to run
 * first, as FixedUpdate is the one method that tests parentTask for null. SetLVLUpMultipler keeps
 * the chosen amount in LVLUpMultiplierValue, and Spend reads it at each press. Points, values and
 * track percentages live in the Task, so Init can redraw the panel from them.
 */
#include "recipes/TaskUpgradePurchaseOverlay.h"

#include "frame/view/Button.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "recipes/Task.h"
#include "recipes/TaskRules.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

void SetInteractable(GameObject* object, bool interactable) {
    if (object && object->button()) {
        object->button()->SetInteractable(interactable);
    }
}

} // namespace

std::string TaskUpgradePurchaseOverlay::BakeTimeText(float speed) {
    const float t = task_rules::SecondsPerItem(speed);
    // Shorter times get more decimals, so that small gains still show: 0.5 gives "0.5000s", 5
    // gives "5.000s" and 12.5 gives "12.50s".
    const int decimals = t < 1.0f ? 4 : t < 10.0f ? 3 : 2;
    return Fixed(t, decimals) + "s";
}

std::string TaskUpgradePurchaseOverlay::QualityText(float quality) {
    // The limit applies to the fraction, not the percentage: 12.5 is past it and reads "1250.00%".
    return Fixed(quality * 100.0f, quality < 10.0f ? 4 : 2) + "%";
}

void TaskUpgradePurchaseOverlay::Init(Task& task) {
    parentTask = &task;
    for (Filler* track : {SpeedFiller, PriceFiller, QualityFiller}) {
        track->slowFill = false;
        track->Clear();
    }
    if (TutorialXP) {
        TutorialXP->SetActive(parentTask->book->TimesPrestiged() < 2);
    }
    UpdateUpgradeTexts();
    SpeedFiller->SetPercentage(task.SpeedProgressPercentage);
    PriceFiller->SetPercentage(task.CostProgressPercentage);
    QualityFiller->SetPercentage(task.QualityProgressPercentage);
    // A track is full after cap - 1 points; a cap of 1 would divide by zero, so it then fills at once.
    const int steps = std::max(1, task.LevelCap() - 1);
    for (Filler* track : {SpeedFiller, PriceFiller, QualityFiller}) {
        // With a level cap of 11 there are 10 steps, so each point fills a tenth of the track.
        track->IncrementFillPercentage = 1.0f / static_cast<float>(steps);
    }
}

void TaskUpgradePurchaseOverlay::UpdateUpgradeTexts() {
    UpgradeSpeedTxt->SetText(BakeTimeText(parentTask->Speed));
    UpgradePriceTxt->SetText(FinanceMgr::Instance().GetCurrencyString(parentTask->Cost));
    UpgradeQualityTxt->SetText(QualityText(parentTask->QualityValue));
    const bool hasPoints = parentTask->upgradePoints > 0;
    for (GameObject* button : {SpeedUpgradeBTn, PriceUpgradeBTn, QualityUpgradeBTn}) {
        SetInteractable(button, hasPoints);
    }
    if (parentTask->AnyMultiplierSet) {
        // Any amount above 10 means all points, so 25 just selects the fourth button again and
        // takes in the current point count.
        SetLVLUpMultipler(25);
    }
}

void TaskUpgradePurchaseOverlay::SetLVLUpMultipler(int amount) {
    parentTask->AnyMultiplierSet = false;
    for (GameObject* button : LVLUpMultiplier) {
        if (button) {
            button->AddImage().SetColor(IDLE_AMOUNT_COLOR);
        }
    }
    // The fourth button stands for every amount other than 1, 5 and 10.
    std::size_t selected = 3;
    if (amount == 1) {
        selected = 0;
    } else if (amount == 5) {
        selected = 1;
    } else if (amount == 10) {
        selected = 2;
    } else {
        // The flag makes FixedUpdate follow the point count from now on; the reset at the top
        // clears it for the fixed amounts.
        parentTask->AnyMultiplierSet = true;
        if (amount > 10) {
            amount = parentTask->upgradePoints;
        }
    }
    if (LVLUpMultiplier[selected]) {
        LVLUpMultiplier[selected]->AddImage().SetColor(SELECTED_AMOUNT_COLOR);
    }
    LVLUpMultiplierValue = amount;
    UpdateButtonAmounts(amount);
}

void TaskUpgradePurchaseOverlay::UpdateButtonAmounts(int amount) {
    // Shows what a press would really spend: 3 points at an amount of 10 read "3".
    const std::string shown = std::to_string(std::min(parentTask->upgradePoints, amount));
    for (Text* text : UpgradeBtnText) {
        if (text) {
            text->SetText(shown);
        }
    }
}

void TaskUpgradePurchaseOverlay::FixedUpdate() {
    if (!parentTask) {
        return;
    }
    if (parentTask->AnyMultiplierSet) {
        LVLUpMultiplierValue = parentTask->upgradePoints;
    }
    UpdateButtonAmounts(LVLUpMultiplierValue);
    UpdateUpgradeTexts();
}

template <class Apply> void TaskUpgradePurchaseOverlay::Spend(Filler* track, float& trackPercentage, Apply apply) {
    Task& task = *parentTask;
    if (task.upgradePoints <= 0) {
        return;
    }
    // Capped by the points left, so the balance cannot drop below zero.
    const int n = std::min(LVLUpMultiplierValue, task.upgradePoints);
    task.upgradePoints -= n;
    // Points are applied one at a time, and the track's percentage is written back to the task
    // after each, so a later Init restores the same fill.
    for (int i = 0; i < n; ++i) {
        apply(task);
        track->Increment(1);
        trackPercentage = track->GetPercentage();
    }
    UpdateUpgradeTexts();
    // Runs last, once the points are spent and the new values and percentages are stored.
    task.ProcessLevelUp();
}

void TaskUpgradePurchaseOverlay::UpgradeSpeed() {
    Spend(SpeedFiller, parentTask->SpeedProgressPercentage, [](Task& task) {
        // The step is 5% of the taskData value, not of the current speed, so points do not
        // compound: with 100 there, three points add 15.
        task.Speed += task.taskData->Speed * 0.05f;
        // The bar's rate derives from the speed and has to be refreshed with it.
        task.TimeBar->IncrementFillPercentage = task_rules::TimeBarRate(task.Speed);
    });
}

void TaskUpgradePurchaseOverlay::UpgradePrice() {
    Spend(PriceFiller, parentTask->CostProgressPercentage, [](Task& task) {
        task.Cost += task.taskData->Cost * 0.05f;
        task.SetPriceText();
    });
}

void TaskUpgradePurchaseOverlay::UpgradeQuality() {
    Spend(QualityFiller, parentTask->QualityProgressPercentage,
          [](Task& task) { task.QualityValue += task.taskData->QualityValue * 0.05f; });
}
