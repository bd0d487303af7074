#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGameplay.h"

#include "platform/data/ObjectPath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawContext.h"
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
    const bench::BenchDataFolder folder("hm-bench-hud");
    {
        bench::HeadlessGameplay game;
        Engine& engine = game.engine;
        SceneManager& scenes = game.scenes;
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
}
BENCHMARK(BM_PlayerHudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
