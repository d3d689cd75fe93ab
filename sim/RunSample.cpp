/*
 * Copies figures from the game's managers into a plain struct, so a sample stays as it was while
 * the game runs on.
 */
#include "sim/RunSample.h"

#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

RunSample RunSample::Read(double hours, double coinsPerMinute) {
    const TaskMgr& book = TaskMgr::Instance();
    const GameMgr& shell = GameMgr::Instance();
    const FinanceMgr& wallet = FinanceMgr::Instance();
    RunSample sample;
    sample.hours = hours;
    sample.coins = wallet.GetCoins();
    sample.gems = wallet.GetGems();
    sample.levelCap = shell.MaxLevel;
    sample.prestiges = shell.TimesPrestiged;
    sample.awardsClaimed = StatsManager::Instance().GetAwardsClaimed();
    sample.coinsPerMinute = coinsPerMinute;
    // Unowned stations get an entry too, because RunRecorder names a recipe by its position in
    // owned and a skipped one would shift those after it. Levels are summed over owned stations
    // only.
    for (const auto& [id, station] : book.Tasks) {
        sample.owned.push_back(station->Purchased);
        if (station->Purchased) {
            ++sample.recipesOwned;
            sample.totalLevels += station->currentLevel;
        }
    }
    sample.storeMaxed = shell.CurrentPrestigeFigures().Maxed();
    return sample;
}
