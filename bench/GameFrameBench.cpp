#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGameplay.h"

namespace {

// One frame of the real gameplay scene, headless (null renderer): the career managers, the player
// with its input, movement, camera and springs, and the physics step; no drawing.
void BM_GameplaySceneFrame(benchmark::State& state) {
    using namespace platform;
    const bench::BenchDataFolder folder("hm-bench-game");
    {
        bench::HeadlessGameplay game;
        Engine& engine = game.engine;
        SceneManager& scenes = game.scenes;
        std::string error;
        if (!scenes.LoadNow("Hollowmere", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine.StepFrames(120, 1.f / 60);  // start-up: the save file, the first offer, settling
        for (auto _ : state) engine.Step(1.f / 60);
    }
}
BENCHMARK(BM_GameplaySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
