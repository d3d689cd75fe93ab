/*
 * Handles what a station can buy to work better: three workers, a conveyor belt and timed coffee
 * boosts. A worker takes two steps, as BuyWorker fills the offer panel and remembers the worker in
 * currWorkerId, which onHireClicked then charges for. The belt likewise opens a panel first and is
 * paid for in HireDistributor. Each completed purchase changes the station's fields before it
 * calls Save, so the written state already includes it.
 */
#include "recipes/Task.h"
#include "recipes/TaskRules.h"

#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipes/TaskConveryorBeltPurchaseOverlay.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// Slots count from 0 while worker ids count from 1, so the cashier is id 2 and the manager id 3.
constexpr std::size_t CASHIER = 1;
constexpr std::size_t MANAGER = 2;
// The manager's share of each base value.
constexpr float MANAGER_SHARE = 0.15f;

// What the purchase panel says of a worker around the recipe's name, and its colour.
struct WorkerOffer {
    const char* before;
    const char* after;
    Color panel;
};

// Indexed by slot, so the order must stay baker, cashier, manager, the same as in the recipe's
// cost, name and picture lists.
constexpr WorkerOffer OFFERS[] = {
    {"Will automatically <b><color=lime>BAKE</color></b> your ", "", {1, 0.25f, 0, 1}},
    {"Will automatically <b><color=yellow>SELL</color></b> ", " to customers", {0, 1, 0.25f, 1}},
    {"Increases <b><color=lime>speed</color></b>, <b><color=yellow>cost</color></b> and "
     "<b><color=magenta>quality</color></b> of ",
     " by <b><color=lime> +15% </color></b>",
     {0, 0.25f, 1, 1}},
};

std::size_t SlotOf(int workerId) {
    assert(workerId >= 1 && workerId <= 3 && "BuyWorker takes 1 baker, 2 cashier or 3 manager");
    return static_cast<std::size_t>(workerId - 1);
}

} // namespace

// ---- workers ----

void Task::BuyWorker(int workerId) {
    const std::size_t slot = SlotOf(workerId);
    SetShown(WorkerPurchase, true);
    SetShown(CloseBtn, true);
    workerPriceTxt->SetText(FinanceMgr::GetCurrencyString(taskData->workerCosts[slot]));
    workerNameTxt->SetText(taskData->workersNames[slot]);
    // onHireClicked has no other way to know which worker the panel offers.
    currWorkerId = workerId;
    WorkerPic->SetPicture(taskData->workerPics[slot]);
    const WorkerOffer& offer = OFFERS[slot];
    workerDescTxt->SetText(offer.before + taskData->Name + offer.after);
    WorkerPurchaseBG->SetColor(offer.panel);
    Save();
}

void Task::onHireClicked() {
    // The hire button is only reachable through BuyWorker; before it there is no worker to hire.
    if (currWorkerId >= 1 && currWorkerId <= 3) {
        const std::size_t slot = SlotOf(currWorkerId);
        FinanceMgr& wallet = FinanceMgr::Instance();
        const float price = taskData->workerCosts[slot];
        // A balance equal to the price is enough, and a worker already hired is not charged again.
        if (price <= wallet.GetCoins() && !WorkerHired[slot]) {
            wallet.SubtractCoins(price, false);
            WorkerHired[slot] = true;
            // A sale that is open at the moment of hiring is made at once instead of waiting for a
            // click.
            if (slot == CASHIER && SellButton->button()->interactable()) {
                SellProduct(false);
            } else if (slot == MANAGER) {
                ApplyManager();
            }
            // The coins are already saved; a hire kept only until the panel closes would be lost
            // with them if the page went away first.
            Save();
        }
    }
    // Runs even when nothing was bought; it only repaints from WorkerHired, so repeating it does
    // no harm.
    UpdateWorkersFromChanges();
}

// The share is taken from the recipe's base value and added, so upgrades already made are kept and
// not multiplied: with a base cost of 2 and a current cost of 3, the result is 3.3. It must run
// once per hire, as each call adds the share again. A respec reaches the same bonus by setting
// base * 1.15.
void Task::ApplyManager() {
    Cost += taskData->Cost * MANAGER_SHARE;
    QualityValue += taskData->QualityValue * MANAGER_SHARE;
    Speed += taskData->Speed * MANAGER_SHARE;
    // The bar holds a rate derived from Speed, so it has to be set again whenever Speed changes.
    TimeBar->IncrementFillPercentage = task_rules::TimeBarRate(Speed);
    SetPriceText();
}

void Task::UpdateWorkersFromChanges() {
    for (std::size_t slot = 0; slot < WorkerHired.size(); ++slot) {
        if (!WorkerHired[slot]) {
            continue;
        }
        // The icon and plus lists may be shorter than the worker list, hence the separate bounds
        // checks.
        if (slot < workersIcons.size() && workersIcons[slot]) {
            workersIcons[slot]->SetColor(Workercolors[slot]);
        }
        if (slot < WorkerPlus.size()) {
            SetShown(WorkerPlus[slot], false);
        }
    }
}

// ---- the conveyor belt ----

float Task::GetDistributorCost() const {
    // Whole numbers, wide enough that no SortID overflows the cube.
    const std::int64_t rank = taskData->SortID + 1;
    // The price grows with the cube of the rank until twice the manager's cost caps it: SortID 2
    // gives rank 3 and 3 * 27 = 81 coins, unless the manager costs less than 40.5.
    const auto byRank = static_cast<float>(3 * rank * rank * rank);
    return std::min(byRank, 2.0f * taskData->workerCosts[MANAGER]);
}

void Task::onDistributorClicked() {
    OpenPanel(DistributorGO, DistributorInst).GetBehaviour<TaskConveryorBeltPurchaseOverlay>()->Init(*this);
}

void Task::HireDistributor() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    const float price = GetDistributorCost();
    // Ownership is checked here too, so a second call cannot charge again.
    if (distributorHired || wallet.GetCoins() < price) {
        return;
    }
    wallet.SubtractCoins(price, true);
    distributorHired = true;
    ShowDistributorHired();
    Save();
}

void Task::ShowDistributorHired() {
    SetShown(DistributorPlus, false);
    if (DistributorBtn && DistributorBtn->button()) {
        DistributorBtn->button()->SetInteractable(false);
    }
}

// ---- coffee boosts ----

void Task::ClickedCoffee() {
    if (!hasBoost) {
        book->ShowBoostPopup(taskData->SortID, GetCoffeeCost(), taskData->Name);
    }
}

// The first recipe, SortID 0, costs 10, and each following rank adds 10, so SortID 3 costs 40.
int Task::GetCoffeeCost() const { return taskData->SortID * 10 + 10; }

// Only the length goes through float arithmetic; the current moment is added as a whole Tick,
// since a float could not hold so large a count exactly.
Tick Task::BoostEnd(Tick now, float lengthMinutes) {
    const float length = lengthMinutes * static_cast<float>(MINUTE_TICKS);
    return now + static_cast<Tick>(length);
}

void Task::Boost() {
    hasBoost = true;
    // The end is counted from now and stored as a moment, not as time left, so it stays meaningful
    // across a save and restore.
    BoostEndTime = BoostEnd(book->Now(), book->BoostLength());
    StatsManager::Instance().IncreaseTimesBoosted();
    Coffee->button()->SetInteractable(false);
    BoostFiller->SetPercentage(100);
    ApplyChargeByThreshold();
    Save();
}
