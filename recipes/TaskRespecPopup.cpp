/*
 * Prices and carries out the return of a station's spent upgrade points. Init has to run first,
 * since it binds the station and fixes the price that ApplyRespec holds against the gem balance.
 * The reset itself waits in RespecConfirmed, which the wallet receives as a callback, so the
 * station keeps its upgrades until that call arrives.
 */
#include "recipes/TaskRespecPopup.h"

#include "frame/view/Filler.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipes/Task.h"
#include "recipes/TaskRules.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>

int TaskRespecPopup::Price(int level, int points, float displayMultiplier) {
    // Each level past the first is worth one point: level 10 with 2 points left has spent 7, which
    // at a multiplier of 1 costs 2 * 7 * 0.5 = 7 gems.
    const int spent = level - points - 1;
    if (level == 1 || spent <= 0) {
        return 0;
    }
    const float price = (displayMultiplier + 1.0f) * static_cast<float>(spent) * 0.5f;
    return std::max(1, static_cast<int>(price));
}

void TaskRespecPopup::Init(Task& task) {
    parentTask = &task;
    gemCost = Price(task.currentLevel, task.upgradePoints, task.taskData->DisplayMultiplier);
    GemPriceText->SetText(FinanceMgr::Instance().GetCurrencyString(static_cast<float>(gemCost)));
}

void TaskRespecPopup::ApplyRespec() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    // The balance must exceed the price: a respec needs one gem more than it costs.
    if (gemCost >= wallet.GetGems()) {
        wallet.ShowNotEnoughGems();
        return;
    }
    if (gemCost > 0) {
        wallet.SubtractGems(gemCost, [this] { RespecConfirmed(); }, false);
    }
}

void TaskRespecPopup::RespecConfirmed() {
    Task& task = *parentTask;
    const TaskSO& base = *task.taskData;
    const float managerShare = task.WorkerHired[2] ? 1.15f : 1.0f;
    task.Cost = base.Cost * managerShare;
    task.Speed = base.Speed * managerShare;
    task.QualityValue = base.QualityValue * managerShare;
    task.TimeBar->IncrementFillPercentage = task_rules::TimeBarRate(task.Speed);
    task.SetPriceText();
    task.SpeedProgressPercentage = 0;
    task.CostProgressPercentage = 0;
    task.QualityProgressPercentage = 0;
    task.upgradePoints = task.currentLevel - 1;
    task.UpdateUpgradeTexts();
    StatsManager::Instance().IncreaseTasksRespecced();
    // Closing also saves the station, so it comes after every reset value is in place.
    task.onCloseClicked();
}

void TaskRespecPopup::Close() { parentTask->onCloseClicked(); }
