#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiOverlay.h"
#include "platform/render/FontAtlas.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace {

// A draw list as the 2D pass hands it out, without an ImGui context.
struct HudDrawTarget {
    ImDrawListSharedData shared;
    ImDrawList list{&shared};
    HudDrawTarget() {
        ImFontAtlas& atlas = *platform::FontAtlas::Shared().atlas();
        shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
        shared.Font = platform::FontAtlas::Shared().regular();
        shared.FontSize = shared.Font->FontSize;
        shared.ClipRectFullscreen = {0, 0, 1e5f, 1e5f};
    }
    void Reset() {
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(platform::FontAtlas::Shared().atlas()->TexID);
    }
};

// The player's HUD in the gameplay scene, settled and unchanging: one frame of updates, and one
// layout-and-draw of its canvas into a draw list. Arg 0 runs with the HUD switched off, for the
// difference.
void BM_PlayerHudFrame(benchmark::State& state) {
    using namespace platform;
    const auto dataDir = std::filesystem::temp_directory_path() / ("hm-bench-hud-" + std::to_string(getpid()));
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
        engine.StepFrames(300, 1.f / 60);  // the black screen has faded, the row has faded out
        GameObject* hud = ObjectPath::Find("Player/PlayerHud");
        if (!hud) {
            state.SkipWithError("no Player/PlayerHud");
            return;
        }
        const bool on = state.range(0) != 0;
        hud->SetActive(on);
        Canvas* canvas = hud->GetComponent<Canvas>();
        HudDrawTarget target;
        for (auto _ : state) {
            engine.Step(1.f / 60);
            if (!on) continue;
            target.Reset();
            UiDrawContext context(target.list, 1080);
            canvas->Draw(context);
        }
    }
    std::filesystem::remove_all(dataDir);
    Paths::SetPersistentDataPath({});
}
BENCHMARK(BM_PlayerHudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
