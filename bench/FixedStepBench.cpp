/*
 * Times one fixed step of a scene that holds a root object and either no tickers or 1000 of them,
 * so that the difference between the two results shows what the stepped behaviours add.
 */
#include "app/Game.h"
#include "frame/core/Behaviour.h"
#include "platform/memory/MemoryPlatform.h"

#include <benchmark/benchmark.h>

namespace {

// A behaviour with a little per-step work, like a timer counting down.
class Ticker : public Behaviour {
public:
    void FixedUpdate() override { remaining = remaining > 0 ? remaining - 1 : 100; }
    int remaining = 100;
};

void RunSteps(benchmark::State& state, int behaviours) {
    MemoryStoreBackend backend;
    MemoryPlatform platform(backend, [](LogLevel, std::string_view) {});
    ContentLibrary content;
    Game game(platform.services(), content, [behaviours](Scene& scene) {
        GameObject& root = scene.CreateObject("Root");
        for (int i = 0; i < behaviours; ++i) {
            scene.CreateObject("Ticker", &root).AddBehaviour<Ticker>();
        }
    });
    // One step runs before the timed loop, so work that only a first step does stays out of the
    // result.
    game.scene().FixedStep();
    for (auto _ : state) {
        game.scene().FixedStep();
    }
}

void BM_FixedStepEmptyScene(benchmark::State& state) { RunSteps(state, 0); }
void BM_FixedStep1000Behaviours(benchmark::State& state) { RunSteps(state, 1000); }

} // namespace

BENCHMARK(BM_FixedStepEmptyScene);
BENCHMARK(BM_FixedStep1000Behaviours);
