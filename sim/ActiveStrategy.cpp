/*
 * Plays one think in a fixed order: claims first, then a possible sale of the store, then baking
 * and upgrades, then purchases, and the display cases last. Purchases are chosen by searching all
 * stations for the lowest price, again after each one bought.
 */
#include "sim/ActiveStrategy.h"

#include "frame/core/GameObject.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "sim/PlayerHands.h"
#include "wallet/FinanceMgr.h"

namespace {
// Enough for every purchase a think can afford; a bound so that no refused purchase loops.
constexpr int MAX_PURCHASES_PER_THINK = 16;
} // namespace

void ActiveStrategy::Act(SimBakery&) {
    PlayerHands::ClaimOfflineReturn();
    PlayerHands::ClaimHourlyGift();
    PlayerHands::UnwrapGiftBoxes();
    PlayerHands::SendSpecialToTray();
    PlayerHands::ClaimAwards();
    // A true result ends the think, so no station is worked and nothing is bought after a sale.
    if (PlayerHands::SellStoreWhenMaxed()) {
        return;
    }
    for (auto& [id, station] : TaskMgr::Instance().Tasks) {
        PlayerHands::BakeAndSell(*station);
        PlayerHands::SpendUpgradePoints(*station);
    }
    for (int i = 0; i < MAX_PURCHASES_PER_THINK; ++i) {
        const Purchase next = CheapestUseful();
        // If the cheapest offer is beyond the coins, so is every other; an empty station means
        // nothing is on offer.
        if (!next.station || next.price > FinanceMgr::Instance().GetCoins()) {
            break;
        }
        Buy(next);
    }
    PlayerHands::TendDisplayCases();
}

ActiveStrategy::Purchase ActiveStrategy::CheapestUseful() {
    Purchase best;
    auto offer = [&best](Task* station, int worker, float price) {
        // The strict comparison keeps the first of two equal prices.
        if (!best.station || price < best.price) {
            best = {station, worker, price};
        }
    };
    for (auto& [id, station] : TaskMgr::Instance().Tasks) {
        if (!station->Purchased) {
            if (station->Unlock && station->Unlock->activeInHierarchy() && station->DependencyCheck()) {
                offer(station, -1, station->taskData->UnlockCost);
            }
            // A recipe not yet bought offers no staff, even when its unlock cannot be offered
            // either.
            continue;
        }
        // Staff in order: a cashier only sells what a baker bakes, a manager only lifts both.
        for (int slot = 0; slot < 3; ++slot) {
            // Only the first vacant slot is offered: with slot 0 hired and 1 and 2 vacant, slot 1
            // is offered even if 2 costs less.
            if (!station->WorkerHired[static_cast<std::size_t>(slot)]) {
                offer(station, slot, station->taskData->workerCosts[static_cast<std::size_t>(slot)]);
                break;
            }
        }
    }
    return best;
}

void ActiveStrategy::Buy(const Purchase& purchase) {
    Task& station = *purchase.station;
    if (purchase.worker < 0) {
        station.PurchaseUnlock();
        return;
    }
    // Slots count from 0 and BuyWorker from 1, so slot 2 is passed as 3.
    station.BuyWorker(purchase.worker + 1);
    station.onHireClicked();
    station.onCloseClicked();
}
