/*
 * Shows a station's belt price or HIRED and passes the buy and close presses to that station; Init
 * must run before either press, because both go through the parentTask it stores.
 */
#include "recipes/TaskConveryorBeltPurchaseOverlay.h"

#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipes/Task.h"
#include "wallet/FinanceMgr.h"

void TaskConveryorBeltPurchaseOverlay::Init(Task& task) {
    parentTask = &task;
    // Set once here, so a later hire does not change it.
    DistributorText->SetText(task.distributorHired ? "HIRED"
                                                   : FinanceMgr::GetCurrencyString(task.GetDistributorCost()));
}

void TaskConveryorBeltPurchaseOverlay::HireDistributor() {
    if (parentTask->distributorHired) {
        return;
    }
    // Counted at the press, before the station decides whether the coins suffice.
    StatsManager::Instance().IncreaseBeltsPurchased();
    parentTask->HireDistributor();
    parentTask->onCloseClicked();
}

void TaskConveryorBeltPurchaseOverlay::Close() { parentTask->onCloseClicked(); }
