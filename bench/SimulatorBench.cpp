// The simulator's cost: game time played per second of real time, for the authored bakery with
// every recipe owned and fully staffed, and for generated books of 10, 30 and 100 stations.

#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "sim/SimBakery.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double GAME_MINUTE = 60;

int generatedStations = 0;

void GeneratedBook(ContentLibrary& library) {
    std::vector<TaskSO> recipes;
    for (int id = 0; id < generatedStations; ++id) {
        TaskSO recipe;
        recipe.id = id;
        recipe.SortID = id;
        recipe.Name = "Recipe" + std::to_string(id);
        recipe.MaxValues = 5 + id % 7;
        recipe.Speed = 60.0f + 7.0f * static_cast<float>(id % 40);
        recipe.Cost = 1.0f + static_cast<float>(id);
        recipe.workerCosts = {1, 2, 3};
        recipe.workersNames = {"a", "b", "c"};
        recipe.workerPics = {"a", "b", "c"};
        recipe.DependencyTaskID = -1;
        recipes.push_back(recipe);
    }
    library.Add<TaskSO>("Tasks", std::move(recipes));
    library.Add<TaskSO>("GiftTasks", {});
    library.Add<TaskSO>("EventTasks", {});
}

// Every regular recipe owned with a baker, a cashier and a manager.
void StaffEverything(SimBakery& bakery) {
    for (auto& [id, station] : TaskMgr::Instance().Tasks) {
        station->Purchased = true;
        station->WorkerHired = {true, true, true};
        station->Save();
    }
    bakery.Reload();
    bakery.Play(10);
}

void PlayMinutes(benchmark::State& state, SimBakery& bakery) {
    StaffEverything(bakery);
    for (auto _ : state) {
        bakery.Play(GAME_MINUTE);
    }
    state.counters["game_hours_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * GAME_MINUTE, benchmark::Counter::kIsRate);
}

void BM_SimulatedMinuteFullAuthoredBakery(benchmark::State& state) {
    SimBakery bakery(1);
    PlayMinutes(state, bakery);
}

void BM_SimulatedMinuteGeneratedStations(benchmark::State& state) {
    generatedStations = static_cast<int>(state.range(0));
    SimBakery bakery(1, GeneratedBook);
    PlayMinutes(state, bakery);
}

} // namespace

BENCHMARK(BM_SimulatedMinuteFullAuthoredBakery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatedMinuteGeneratedStations)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
