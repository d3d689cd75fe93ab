/*
 * Describes the running bakery as text and checks it for states that must not occur. Digest writes
 * the wallet, shell, stations and inventory in a fixed sequence, so two digests can be compared.
 * Check tests the current values by themselves, then compares a few counts with those of its
 * previous call, which it keeps in last_. Its result is a list of messages, empty when every rule
 * holds.
 */
#include "sim/BakeryInvariants.h"

#include "inventory/Display.h"
#include "inventory/InventoryMgr.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "frame/core/Scene.h"
#include "frame/store/KeyValueStore.h"
#include "wallet/FinanceMgr.h"

#include <cmath>
#include <utility>
#include <sstream>

namespace {

void DigestStation(std::ostringstream& out, const Task& s) {
    // A load starts a station not bought from its recipe again: its save keeps only that it is not
    // bought. The monkey may boost one through its coffee button, which the page keeps out of a
    // player's reach under the unlock offer.
    if (!s.Purchased) {
        out << s.taskData->Name << " not bought\n";
        return;
    }
    // The hired flags are written without spaces, so 1010 means the first and third workers are
    // hired, the second is not, and there is no distributor.
    out << s.taskData->Name << ' ' << s.Purchased << ' ' << s.currentLevel << ' ' << s.currProgress << '/'
        << s.MaxValues << ' ' << s.upgradePoints << ' ' << s.WorkerHired[0] << s.WorkerHired[1] << s.WorkerHired[2]
        << s.distributorHired << ' ' << s.Speed << ' ' << s.Cost << ' ' << s.QualityValue << ' ' << s.hasBoost
        << '\n';
}

// Adds a message for each broken rule and goes on, so one station can report several at once.
void CheckStation(std::vector<std::string>& broken, const Task& s) {
    const std::string name = s.taskData->Name + ": ";
    // Both ends are allowed: with a cap of 25, levels 1 and 25 pass while 0 and 26 are reported.
    if (s.currentLevel < 1 || s.currentLevel > s.LevelCap()) {
        broken.push_back(name + "level " + std::to_string(s.currentLevel) + " outside 1.." +
                         std::to_string(s.LevelCap()));
    }
    // A full batch, with progress equal to MaxValues, is valid.
    if (s.currProgress < 0 || s.currProgress > s.MaxValues) {
        broken.push_back(name + "batch " + std::to_string(s.currProgress) + "/" + std::to_string(s.MaxValues));
    }
    if (s.upgradePoints < 0) {
        broken.push_back(name + "negative upgrade points");
    }
    for (float value : {s.Speed, s.Cost, s.QualityValue}) {
        // NaN is not below 0 by comparison, so it takes the finite test to catch it.
        if (!std::isfinite(value) || value < 0) {
            broken.push_back(name + "speed, cost or quality " + std::to_string(value));
        }
    }
}

} // namespace

std::string BakeryInvariants::Digest() {
    // The stream keeps its default of six significant digits for floating values: 1234567 would
    // read 1.23457e+06, and smaller differences do not show in the digest.
    std::ostringstream out;
    const FinanceMgr& wallet = FinanceMgr::Instance();
    const GameMgr& shell = GameMgr::Instance();
    const InventoryMgr& inventory = InventoryMgr::Instance();
    out << "coins " << wallet.GetCoins() << " gems " << wallet.GetGems() << " prestiges " << shell.TimesPrestiged
        << " cap " << shell.MaxLevel << " punch " << shell.PunchClockLVL << '\n';
    // Pointers let one loop cover the three maps without copying them.
    for (const auto* map : {&TaskMgr::Instance().Tasks, &TaskMgr::Instance().GiftTasks, &TaskMgr::Instance().EventTasks}) {
        for (const auto& [id, station] : *map) {
            DigestStation(out, *station);
        }
    }
    out << "trays " << inventory.numOccupiedBakingTrays << '/' << inventory.numBakingTrays << '\n';
    for (const auto& [key, count] : inventory.InventoryCounts) {
        // Empty stacks are left out, so one used up and one that never existed give the same
        // digest.
        if (count > 0) {
            out << key << ' ' << count << '\n';
        }
    }
    for (const Display* display : inventory.Displays) {
        if (display) {
            out << "case " << display->unlocked << display->hasItem << ' ' << display->sellTimeAsTicks << '\n';
        }
    }
    return out.str();
}

// Collects the numbers that Check compares between calls. A clock stamp that was never saved reads
// as 0.
BakeryInvariants::Counts BakeryInvariants::Read() {
    const GameMgr& shell = GameMgr::Instance();
    const InventoryMgr& inventory = InventoryMgr::Instance();
    return {shell.TimesPrestiged, shell.PunchClockLVL, inventory.numBakingTrays, inventory.numDisplaysPurchased,
            // The saved stamp: the running clock reads 0 until trusted time has come after a launch.
            Scene::Current()->services().store.GetTicks("timeTick").value_or(0)};
}

std::vector<std::string> BakeryInvariants::Check() {
    std::vector<std::string> broken;
    const FinanceMgr& wallet = FinanceMgr::Instance();
    if (!std::isfinite(wallet.GetCoins()) || wallet.GetCoins() < 0) {
        broken.push_back("coins " + std::to_string(wallet.GetCoins()));
    }
    if (wallet.GetGems() < 0) {
        broken.push_back("gems " + std::to_string(wallet.GetGems()));
    }
    for (const auto* map : {&TaskMgr::Instance().Tasks, &TaskMgr::Instance().GiftTasks, &TaskMgr::Instance().EventTasks}) {
        for (const auto& [id, station] : *map) {
            CheckStation(broken, *station);
        }
    }
    const InventoryMgr& inventory = InventoryMgr::Instance();
    // All trays may be in use: 4 of 4 passes, 5 of 4 is reported.
    if (inventory.numOccupiedBakingTrays < 0 || inventory.numOccupiedBakingTrays > inventory.numBakingTrays) {
        broken.push_back("trays " + std::to_string(inventory.numOccupiedBakingTrays) + " of " +
                         std::to_string(inventory.numBakingTrays) + " occupied");
    }
    for (const auto& [key, count] : inventory.InventoryCounts) {
        if (count < 0) {
            broken.push_back("tray stack " + key + " at " + std::to_string(count));
        }
    }
    const Counts now = Read();
    // The first check has no earlier counts to compare with, so it tests only the current values.
    if (checked_) {
        // Only a fall is reported; a count that stays the same passes.
        const std::pair<const char*, bool> counts[] = {{"the sales of the store", now.prestiges < last_.prestiges},
                                                       {"the punch clock", now.punchClock < last_.punchClock},
                                                       {"the game clock", now.gameClock < last_.gameClock}};
        for (const auto& [count, down] : counts) {
            if (down) {
                broken.push_back(std::string(count) + " went down");
            }
        }
        // Trays and cases may shrink only along with a change in the sales count: going from 6
        // trays to 4 is reported while the sales stay at 2, but not when they go from 2 to 3.
        if (now.prestiges == last_.prestiges && (now.trays < last_.trays || now.cases < last_.cases)) {
            broken.push_back("trays or display cases were lost without a sale of the store");
        }
    }
    checked_ = true;
    // Replaced even when something was broken, so a single drop is reported once: after the clock
    // falls from 500 to 400, the next check measures against 400.
    last_ = now;
    return broken;
}
