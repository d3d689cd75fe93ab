#include "app/Game.h"
#include "frame/core/Scene.h"
#include "platform/memory/MemoryPlatform.h"
#include "progress/AwardSO.h"
#include "progress/StatsManager.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "wallet/FinanceMgr.h"

#include <benchmark/benchmark.h>

namespace {

// Thirty owned recipes, all baking with a baker and a cashier; every third one fast enough to be
// super-charged.
std::vector<TaskSO> ThirtyRecipes() {
    std::vector<TaskSO> recipes;
    for (int id = 0; id < 30; ++id) {
        TaskSO recipe;
        recipe.id = id;
        recipe.SortID = id;
        recipe.Name = "Recipe" + std::to_string(id);
        recipe.MaxValues = 5;
        recipe.Speed = id % 3 == 0 ? 1200.0f : 150.0f + 10.0f * static_cast<float>(id);
        recipe.workerCosts = {1, 2, 3};
        recipe.workersNames = {"a", "b", "c"};
        recipe.workerPics = {"a", "b", "c"};
        recipe.DependencyTaskID = -1;
        recipes.push_back(recipe);
    }
    return recipes;
}

// Fifty awards as the game authors them: every kind, some about one recipe, some reached.
std::vector<AwardSO> FiftyAwards() {
    std::vector<AwardSO> awards;
    for (int id = 0; id < 50; ++id) {
        AwardSO award;
        award.id = id;
        award.Name = "Award" + std::to_string(id);
        award.type = static_cast<AWARD_TYPES>(id % NUM_AWARD_TYPES);
        award.MaxValues = id % 2 == 0 ? 1 : 1000;
        award.ItemId = AwardSO::NeedsRecipe(award.type) || (AwardSO::ReadsItemId(award.type) && id % 3 == 0) ? id % 30 : -1;
        awards.push_back(award);
    }
    return awards;
}

void StepThirtyStations(benchmark::State& state, std::vector<AwardSO> awards) {
    MemoryStoreBackend backend;
    MemoryPlatform platform(backend, [](LogLevel, std::string_view) {});
    ContentLibrary content;
    content.Add<TaskSO>("Tasks", ThirtyRecipes());
    content.Add<AwardSO>("Awards", std::move(awards));
    Game game(platform.services(), content);
    // The first frame starts the stations from the (empty) save, which would undo an earlier hire.
    game.RunFrames(1);
    float coinsBefore = 0;
    {
        SceneScope scope(game.scene());
        for (auto& [id, station] : TaskMgr::Instance().Tasks) {
            station->Purchased = true;
            station->WorkerHired = {true, true, false};
        }
        coinsBefore = FinanceMgr::Instance().GetCoins();
        // Measured once, as the minute stamp does, so that the rows hold real progress.
        StatsManager::Instance().UpdateAwardsProgress();
    }
    game.RunFrames(120);
    {
        SceneScope scope(game.scene());
        if (!(FinanceMgr::Instance().GetCoins() > coinsBefore)) {
            state.SkipWithError("the stations do not bake: no coins came in");
            return;
        }
    }
    for (auto _ : state) {
        game.scene().FixedStep();
    }
    // A frame commits what the steps saved; keep the measured loop to the steps alone.
    game.Frame(1.0 / 60.0);
}

void BM_FixedStepThirtyStationsBaking(benchmark::State& state) { StepThirtyStations(state, {}); }

// The same bakery with its award rows, to show what they add to a step.
void BM_FixedStepThirtyStationsBakingWithAwards(benchmark::State& state) { StepThirtyStations(state, FiftyAwards()); }

} // namespace

BENCHMARK(BM_FixedStepThirtyStationsBaking);
BENCHMARK(BM_FixedStepThirtyStationsBakingWithAwards);
