// Frames of the GLES renderer on llvmpipe at 1280x720: the training yard of the gameplay scene and a
// generated town, each with shadows on and off. A window under Xvfb when DISPLAY is set (as the
// game runs), else SDL's offscreen EGL. Reports medians of the frame, of the swap and of each pass,
// and the heap allocations a frame makes in the whole process, the GL driver's included.
// HM_BENCH_FINISH_PASSES=1 makes each pass wait for its pixels and report the CPU time of every
// thread instead, so that its time is its own cost.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DemoScene.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Light.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiOverlay.h"

namespace {
std::atomic<long> g_mallocs{0};
}  // namespace

// Every malloc of the process passes here (operator new ends in malloc too), so that a frame's
// allocations can be counted, the driver's included; glibc's own entry points do the work.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void __libc_free(void* memory);

void* malloc(size_t size) noexcept {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* memory, size_t size) noexcept {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}
void free(void* memory) noexcept {
    __libc_free(memory);
}
}

namespace {

using namespace platform;

double Median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// CPU time of `clock` in milliseconds: the process's (every rasteriser thread) or this thread's.
double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Milliseconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) * 1000 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The systems the gameplay scene needs, around a window of 1280x720.
struct Stage {
    Engine engine;
    PhysicsWorld physics{engine};
    AudioSystem audio{AudioSystem::Options{AudioSystem::Device::Null}};
    RenderSystem render;
    UiOverlay interfaceOverlay{render};
    EventSystem pointerEvents;
    InputSystem input{engine};
    SceneManager scenes{engine};
    std::unique_ptr<GameWindow> window;

    Stage() {
        engine.AddSystem(audio);
        engine.AddSystem(render);
    }
    ~Stage() { window.reset(); }
    bool Open(std::string& error) {
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.vsync = false;
        window = GameWindow::Open(engine, settings, error);
        return window != nullptr;
    }
};

enum Scene { kYard, kTown };

bool Build(Stage& stage, Scene scene, std::string& error) {
    if (scene == kYard) return stage.scenes.LoadNow("TrainingYard", &error);
    DemoScene::BuildTown();
    return true;
}

// range(0): the scene; range(1): 1 shadows on, 0 off; range(2): the quality level.
void BM_RenderScene(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("hm-bench-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    Paths::SetPersistentDataPath(dataDir);
    AssetDatabase::Clear();
    const auto scene = static_cast<Scene>(state.range(0));
    const bool shadows = state.range(1) != 0;
    const auto quality = static_cast<RenderQuality::Level>(state.range(2));
    RenderQuality::SetLevel(quality);
    RenderQuality::SetScalePercent(0);
    {
        Stage stage;
        std::string error;
        if (!stage.Open(error) || !Build(stage, scene, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        GameWindow& window = *stage.window;
        // Set to see what each pass costs the rasteriser (the frame gets slower).
        window.renderSystem().SetFinishPasses(std::getenv("HM_BENCH_FINISH_PASSES") != nullptr);
        for (Light* light : Light::all()) light->shadows = light->shadows && shadows;
        for (int i = 0; i < 30; ++i) {  // uploads, first-use compiles, the scene's start-up
            window.PumpEvents();
            window.Frame(1.f / 60);
            window.Present();
        }
        const size_t frames = static_cast<size_t>(state.max_iterations);
        std::vector<double> frame, swap;
        std::array<std::vector<double>, kRenderPassCount> passes;
        frame.reserve(frames);
        swap.reserve(frames);
        for (auto& pass : passes) pass.reserve(frames);
        const long mallocsBefore = g_mallocs.load();
        const double processCpuBefore = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID),
                     threadCpuBefore = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        for (auto _ : state) {
            const Uint64 start = SDL_GetPerformanceCounter();
            window.PumpEvents();
            window.Frame(1.f / 60);
            const Uint64 drawn = SDL_GetPerformanceCounter();
            window.Present();
            const Uint64 end = SDL_GetPerformanceCounter();
            frame.push_back(Milliseconds(start, end));
            swap.push_back(Milliseconds(drawn, end));
            const RenderStats& stats = window.renderSystem().stats();
            for (int p = 0; p < kRenderPassCount; ++p) passes[p].push_back(stats.passes[p].milliseconds);
        }
        const double perFrame = 1 / static_cast<double>(std::max<size_t>(frames, 1));
        // Less disturbed than wall time when the machine is shared: what the frames cost in all.
        const double processCpu = (CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuBefore) * perFrame,
                     threadCpu = (CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadCpuBefore) * perFrame;
        const double mallocs = static_cast<double>(g_mallocs.load() - mallocsBefore) * perFrame;
        // The renderer's own share, driver included: one more picture drawn on its own.
        const long rendererBefore = g_mallocs.load();
        window.renderSystem().EndFrame();
        const long rendererMallocs = g_mallocs.load() - rendererBefore;
        const RenderStats& stats = window.renderSystem().stats();
        state.counters["median_ms"] = Median(frame);
        state.counters["mallocs/frame"] = mallocs;
        state.counters["cpu_ms"] = processCpu;
        state.counters["main_cpu_ms"] = threadCpu;
        state.counters["renderer_mallocs"] = static_cast<double>(rendererMallocs);
        std::printf(
            "render %s, %s quality, shadows %s: median frame %.2f ms, swap %.2f ms, CPU %.1f ms a frame "
            "(main "
            "thread %.2f), %.1f mallocs a frame (%ld in the renderer); ",
            scene == kYard ? "yard" : "town", quality == RenderQuality::Level::Low ? "low" : "high",
            shadows ? "on" : "off", Median(frame), Median(swap), processCpu, threadCpu, mallocs,
            rendererMallocs);
        for (int p = 0; p < kRenderPassCount; ++p)
            std::printf("%s %.2f ", kRenderPassNames[p], Median(passes[p]));
        std::printf(
            "ms\n  %d draw calls, %lld triangles (shadow %lld, opaque %lld), %d drawn, culled: %d frustum, "
            "%d distance, %d rooms, %d occluded; %d shadow casters\n",
            stats.drawCalls, stats.triangles, stats.pass(RenderPass::Shadow).triangles,
            stats.pass(RenderPass::Opaque).triangles, stats.visibleRenderers, stats.frustumCulled,
            stats.distanceCulled, stats.roomCulled, stats.occluded, stats.shadowCasters);
        std::fflush(stdout);
        if (const char* shot = std::getenv("HM_BENCH_SCREENSHOT")) {  // to look at the scene measured
            const std::string path = std::string(shot) + (scene == kYard ? "-yard" : "-town") +
                                     (shadows ? "" : "-noshadow") +
                                     (quality == RenderQuality::Level::Low ? "-low" : "") + ".png";
            window.Frame(1.f / 60);
            if (!window.SaveScreenshot(path, error)) std::printf("screenshot: %s\n", error.c_str());
        }
    }
    AssetDatabase::Clear();
    std::filesystem::remove_all(dataDir);
    Paths::SetPersistentDataPath({});
}
BENCHMARK(BM_RenderScene)
    ->ArgNames({"scene", "shadows", "quality"})
    ->ArgsProduct({{kYard, kTown},
                   {1, 0},
                   {static_cast<int>(RenderQuality::Level::High),
                    static_cast<int>(RenderQuality::Level::Low)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(160);

// One frame (update, shadow map, world, composite, 2D pass) of a 2,000-renderer scene at
// 1280x720 with no GPU. Frames are finished (glFinish) so that the time is the picture's, not just
// the queueing of commands.
void BM_RenderTwoThousandRenderers720p(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    auto window = GameWindow::Open(engine, settings, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    DemoScene::BuildCrowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) window->Frame(1.f / 60);  // uploads, first-use compiles
    glFinish();
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<size_t>(state.max_iterations));
    const std::clock_t cpuStart = std::clock();  // the process's CPU time: all rasteriser threads
    for (auto _ : state) {
        const Uint64 start = SDL_GetPerformanceCounter();
        window->Frame(1.f / 60);
        glFinish();
        milliseconds.push_back(Milliseconds(start, SDL_GetPerformanceCounter()));
    }
    const double cpuPerFrame = static_cast<double>(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC /
                               static_cast<double>(std::max<size_t>(milliseconds.size(), 1));
    const double median = Median(milliseconds);
    const RenderStats& stats = window->renderSystem().stats();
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
    window.reset();
    AssetDatabase::Clear();
}
BENCHMARK(BM_RenderTwoThousandRenderers720p)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
