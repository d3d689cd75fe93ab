// The simulator's cost: a day of game time of the authored bakery with every recipe owned and
// fully staffed, played with time jumps (the target: under a second) and, for comparison, a minute
// of it in every fixed step; an hour of generated books of 10, 30 and 100 staffed stations; and
// the first hour of the active player, jumped and stepped.

#include "recipes/TaskSO.h"
#include "sim/SimBakery.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr double GAME_MINUTE = 60;
constexpr double GAME_HOUR = 3600;
constexpr double GAME_DAY = 24 * GAME_HOUR;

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

// Game time played per iteration, and how many times real time that is.
void PlayStaffed(benchmark::State& state, SimBakery& bakery, double seconds) {
    bakery.StaffEveryRecipe();
    bakery.Play(10);
    for (auto _ : state) {
        bakery.Play(seconds);
    }
    state.counters["times_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) * seconds,
                                                           benchmark::Counter::kIsRate);
}

void BM_FullAuthoredBakeryDayJumped(benchmark::State& state) {
    SimBakery bakery(1);
    PlayStaffed(state, bakery, GAME_DAY);
}

void BM_FullAuthoredBakeryMinuteStepped(benchmark::State& state) {
    SimBakery bakery(1, nullptr, SimBakery::Stepping::EveryStep);
    PlayStaffed(state, bakery, GAME_MINUTE);
}

void BM_GeneratedStationsHourJumped(benchmark::State& state) {
    generatedStations = static_cast<int>(state.range(0));
    SimBakery bakery(1, GeneratedBook);
    PlayStaffed(state, bakery, GAME_HOUR);
}

void ActivePlayerHour(benchmark::State& state, SimBakery::Stepping stepping) {
    for (auto _ : state) {
        SimOptions options;
        options.hours = 1;
        options.strategy = "active";
        Simulation run(options, stepping);
        run.Run();
    }
    state.counters["times_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) * GAME_HOUR,
                                                           benchmark::Counter::kIsRate);
}

void BM_ActivePlayerHourJumped(benchmark::State& state) { ActivePlayerHour(state, SimBakery::Stepping::Jumps); }

void BM_ActivePlayerHourStepped(benchmark::State& state) { ActivePlayerHour(state, SimBakery::Stepping::EveryStep); }

} // namespace

BENCHMARK(BM_FullAuthoredBakeryDayJumped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullAuthoredBakeryMinuteStepped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedStationsHourJumped)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivePlayerHourJumped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivePlayerHourStepped)->Unit(benchmark::kMillisecond);
