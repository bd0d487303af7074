#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiOverlay.h"

namespace {

// One frame of the real gameplay scene, headless (null renderer): the career managers, the player
// with its input, movement, camera and springs, and the physics step; no drawing.
void BM_GameplaySceneFrame(benchmark::State& state) {
    using namespace platform;
    const auto dataDir = std::filesystem::temp_directory_path() / ("hm-bench-game-" + std::to_string(getpid()));
    Paths::SetPersistentDataPath(dataDir);
    AssetDatabase::Clear();
    {
        Engine engine;
        PhysicsWorld physics(engine);
        AnimatorSystem animators(engine);
        AudioSystem audio(AudioSystem::Options{AudioSystem::Device::Null});
        engine.AddSystem(audio);
        RenderSystem render;
        engine.AddSystem(render);
        UiOverlay interfaceOverlay(render);
        EventSystem pointerEvents;
        InputSystem input(engine);
        SceneManager scenes(engine);
        std::string error;
        if (!scenes.LoadNow("Hollowmere", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine.StepFrames(120, 1.f / 60);  // start-up: the save file, the first offer, settling
        for (auto _ : state) engine.Step(1.f / 60);
    }
    std::filesystem::remove_all(dataDir);
    Paths::SetPersistentDataPath({});
}
BENCHMARK(BM_GameplaySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
