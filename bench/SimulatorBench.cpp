// The simulator's cost: a day of game time of the authored bakery with every recipe owned and
// fully staffed, played with time jumps (the target: under a second) and, for comparison, a minute
// of it in every fixed step; an hour of generated books of 10, 30 and 100 staffed stations; and
// the first hour of the active player, jumped and stepped.

#include "bench/BenchRecipes.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"
#include "recipes/TaskSO.h"
#include "sim/SimBakery.h"
#include "sim/Simulation.h"
#include "wallet/FinanceMgr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr double GAME_MINUTE = 60;
constexpr double GAME_HOUR = 3600;
constexpr double GAME_DAY = 24 * GAME_HOUR;

int generatedStations = 0;

void GeneratedBook(ContentLibrary& library) {
    library.Add<TaskSO>("Tasks", GeneratedRecipes(generatedStations, [](TaskSO& recipe) {
                            recipe.MaxValues = 5 + recipe.id % 7;
                            recipe.Speed = 60.0f + 7.0f * static_cast<float>(recipe.id % 40);
                            recipe.Cost = 1.0f + static_cast<float>(recipe.id);
                        }));
    library.Add<TaskSO>("GiftTasks", {});
    library.Add<TaskSO>("EventTasks", {});
}

// Whether every regular recipe is owned and staffed and the coins of its sales come in.
bool EveryRecipeSells(SimBakery& bakery) {
    const auto& stations = TaskMgr::Instance().Tasks;
    const bool staffed = std::all_of(stations.begin(), stations.end(), [](const auto& entry) {
        const Task& station = *entry.second;
        return station.Purchased && station.WorkerHired == std::array{true, true, true};
    });
    const float before = FinanceMgr::Instance().GetCoins();
    bakery.Play(60);
    return staffed && FinanceMgr::Instance().GetCoins() > before;
}

// Game time played per iteration, and how many times real time that is.
void PlayStaffed(benchmark::State& state, SimBakery& bakery, double seconds) {
    bakery.StaffEveryRecipe();
    if (!EveryRecipeSells(bakery)) {
        state.SkipWithError("the staffed bakery does not own, staff and sell every recipe");
        return;
    }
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
