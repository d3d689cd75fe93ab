// The offline return of a bakery whose specials all go to the trays: fast stations with a baker, a
// cashier and a belt, every special option set to the trays, 15 hours away.

#include "app/Game.h"
#include "bench/BenchRecipes.h"
#include "frame/core/Scene.h"
#include "frame/view/Filler.h"
#include "platform/memory/MemoryPlatform.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Task.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int64_t FIFTEEN_HOURS = 15 * 60;
constexpr Tick LEFT_AT = 639335268000000000;

// Every station back at level 1 with an empty batch, staffed, belted and sending specials to trays.
void Staff(TaskMgr& book) {
    for (auto& [id, station] : book.Tasks) {
        station->Purchased = true;
        station->WorkerHired = {true, true, false};
        station->distributorHired = true;
        station->taskSettings = {TRAY, TRAY, TRAY, TRAY};
        station->currentLevel = 1;
        station->upgradePoints = 0;
        station->MaxValues = station->taskData->MaxValues;
        station->currProgress = 0;
        station->TimerFilling = true;
        station->LVLBar->Clear();
        station->BatchBar->Clear();
    }
}

void BM_OfflineReturnFastStationsToTrays(benchmark::State& state) {
    MemoryStoreBackend backend;
    MemoryPlatform platform(backend, [](LogLevel, std::string_view) {});
    ContentLibrary content;
    content.Add<TaskSO>("Tasks", GeneratedRecipes(static_cast<int>(state.range(0)), [](TaskSO& recipe) {
                            recipe.MaxValues = 5;
                            recipe.Speed = 1200;
                        }));
    Game game(platform.services(), content);
    game.RunFrames(1);
    SceneScope scope(game.scene());
    TaskMgr& book = TaskMgr::Instance();
    float coins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Staff(book);
        state.ResumeTiming();
        coins = book.ProcessTimeAway(FIFTEEN_HOURS, LEFT_AT);
    }
    if (!(coins > 0)) {
        state.SkipWithError("the return earned nothing: the stations are not staffed");
    }
}

} // namespace

BENCHMARK(BM_OfflineReturnFastStationsToTrays)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
