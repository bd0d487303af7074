#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/DemoScene.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderSystem.h"

namespace {

// One frame (update, shadow map, world, composite, 2D pass) of a 2,000-renderer scene at
// 1280x720 with no GPU; SDL_VIDEODRIVER=offscreen unless set. Frames are finished (glFinish) so
// that the time is the picture's, not just the queueing of commands.
void BM_RenderTwoThousandRenderers720p(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Engine engine;
    platform::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    auto window = platform::GameWindow::Open(engine, settings, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    platform::DemoScene::BuildCrowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) window->Frame(1.f / 60);  // uploads, first-use compiles
    glFinish();
    std::vector<double> milliseconds;
    const std::clock_t cpuStart = std::clock();  // the process's CPU time: all rasteriser threads
    for (auto _ : state) {
        const Uint64 start = SDL_GetPerformanceCounter();
        window->Frame(1.f / 60);
        glFinish();
        milliseconds.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
                               static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    const double cpuPerFrame = static_cast<double>(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC /
                               static_cast<double>(std::max<size_t>(milliseconds.size(), 1));
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    const platform::RenderStats& stats = window->renderSystem().stats();
    state.counters["median_ms"] = median;
    state.counters["cpu_ms"] = cpuPerFrame;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["visible"] = stats.visibleRenderers;
    std::printf(
        "render bench: %lld renderers at 1280x720 on llvmpipe: median frame %.2f ms over %zu frames "
        "(%.1f ms of CPU on all threads), %d draw calls, %lld triangles, %d visible\n",
        static_cast<long long>(state.range(0)), median, milliseconds.size(), cpuPerFrame, stats.drawCalls,
        stats.triangles, stats.visibleRenderers);
    if (const char* shot = std::getenv("HM_BENCH_SCREENSHOT")) {  // to look at the scene measured
        window->Frame(1.f / 60);
        if (!window->SaveScreenshot(shot, error)) std::printf("screenshot: %s\n", error.c_str());
    }
    window.reset();
    platform::AssetDatabase::Clear();
}
BENCHMARK(BM_RenderTwoThousandRenderers720p)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
