#include "app/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/BuildTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderSystem.h"

namespace app {

namespace {

class FrameClock {
public:
    FrameClock()
        : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
          last_(SDL_GetPerformanceCounter()) {}
    // Seconds since the previous call.
    float Lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last_) / frequency_;
        last_ = now;
        return static_cast<float>(seconds);
    }
    double SecondsSince(Uint64 mark) const {
        return static_cast<double>(SDL_GetPerformanceCounter() - mark) / frequency_;
    }
    static Uint64 Now() { return SDL_GetPerformanceCounter(); }

private:
    double frequency_;
    Uint64 last_;
};

class StatsPrinter {
public:
    void Add(float frameSeconds, const platform::RenderStats& stats) {
        seconds_ += frameSeconds;
        ++frames_;
        longest_ = std::max(longest_, frameSeconds);
        last_ = stats;
        if (seconds_ < 1) return;
        const double milliseconds = seconds_ * 1000 / frames_;
        char objects[320], passes[320];
        last_.DescribeObjects(objects, sizeof objects);
        last_.DescribePasses(passes, sizeof passes);
        // The longest frame shows a stall (a scene load, say) that the mean hides.
        std::printf("frame %.2f ms (%.0f fps), longest %.1f ms, %d draw calls, %lld triangles, %d renderers, "
                    "%d particles\n  %s\n  %s\n",
                    milliseconds, 1000 / milliseconds, longest_ * 1000, last_.drawCalls, last_.triangles,
                    last_.visibleRenderers, last_.particles, objects, passes);
        std::fflush(stdout);
        seconds_ = 0;
        frames_ = 0;
        longest_ = 0;
    }

private:
    double seconds_ = 0;
    int frames_ = 0;
    float longest_ = 0;
    platform::RenderStats last_;
};

// What a scene change costs a player, for --stats: from the request to the new scene's first
// frame, the longest frame while loading, and the longest in the two seconds after the switch
// (the new scene's own start-up: its first draw, its navigation mesh).
class SwitchWatch {
public:
    void Add(double frameSeconds) {
        const platform::SceneManager* scenes = platform::SceneManager::current();
        if (!scenes) return;
        const std::string scene = platform::SceneManager::ActiveSceneName();
        const double now = since_ + frameSeconds;
        since_ = now;
        if (scene != scene_ && !scene_.empty()) Switched(scene, now, frameSeconds);
        scene_ = scene;
        if (scenes->loading() && !loading_) {
            loading_ = true;
            asked_ = now;
            longestLoading_ = 0;
            loadingFrames_ = 0;
        } else if (loading_) {
            longestLoading_ = std::max(longestLoading_, frameSeconds);
            ++loadingFrames_;
        }
        if (watching_) Watch(now, frameSeconds);
    }

private:
    void Switched(const std::string& scene, double now, double frameSeconds) {
        watching_ = true;
        switchedAt_ = now;
        settledAt_ = now;
        longestAfter_ = frameSeconds;
        longestFrame_ = 0;
        framesAfter_ = 0;
        std::printf("scene %s shown %.0f ms after it was asked for, in %d frames of loading (longest %.1f ms)\n",
                    scene.c_str(), (now - asked_) * 1000, loadingFrames_, longestLoading_ * 1000);
        loading_ = false;
    }
    void Watch(double now, double frameSeconds) {
        ++framesAfter_;
        if (frameSeconds > longestAfter_) {
            longestAfter_ = frameSeconds;
            longestFrame_ = framesAfter_;
        }
        if (frameSeconds > kLongFrame) settledAt_ = now;
        if (now - switchedAt_ < 2) return;
        watching_ = false;
        std::printf("after the switch: longest frame %.1f ms (frame %d of %d in 2 s); settled (no frame over "
                    "%.0f ms) %.0f ms after the request\n",
                    longestAfter_ * 1000, longestFrame_, framesAfter_, kLongFrame * 1000, (settledAt_ - asked_) * 1000);
        std::fflush(stdout);
    }

    static constexpr double kLongFrame = 0.05;
    std::string scene_;
    double since_ = 0, asked_ = 0, switchedAt_ = 0, settledAt_ = 0;
    double longestLoading_ = 0, longestAfter_ = 0;
    int loadingFrames_ = 0, framesAfter_ = 0, longestFrame_ = 0;
    bool loading_ = false, watching_ = false;
};

// Taken while the program is set up, before main(): the start of the start-up time --stats prints.
const auto processStart = std::chrono::steady_clock::now();

}  // namespace

WindowOptions WindowOptions::From(const CommandLine& line) {
    using platform::DisplaySettings;
    using platform::Preferences;
    WindowOptions options;
    // Display choices are the player's settings; the command line changes them for good.
    if (line.fullscreen) Preferences::SetInt(DisplaySettings::kFullscreenKey, *line.fullscreen ? 1 : 0);
    if (line.frameCap) Preferences::SetInt(DisplaySettings::kFrameCapKey, *line.frameCap);
    const DisplaySettings stored = DisplaySettings::Stored();
    options.window.fullscreen = stored.fullscreen;
    // A size asked for on the command line is a window of that size, whatever the setting says.
    if (line.size) {
        options.window.width = line.size->width;
        options.window.height = line.size->height;
        options.window.fullscreen = false;
    }
    if (line.dpi) options.window.dpi = *line.dpi;
    options.window.vsync = stored.vsync;
    options.frameCap = stored.frameCap;
    options.frames = line.frames;
    options.seconds = line.seconds;
    // The picture must be read before the frame is presented: a screenshot without a frame count is
    // of the first frame.
    if (line.screenshot && !options.frames && !options.seconds) options.frames = 1;
    options.screenshot = line.screenshot;
    options.stats = line.stats;
    if (options.frames || line.dt) options.fixedDeltaTime = line.frameSeconds();
    return options;
}

int RunWindow(platform::Engine& engine, const WindowOptions& options) {
    std::string error;
    auto window = platform::GameWindow::Open(engine, options.window, error);
    if (!window) {
        std::fprintf(stderr, "hollowmere: no window: %s\n", error.c_str());
        return 1;
    }
    window->SetFrameCap(options.frameCap);
    // Mouse look: the cursor is locked while the game has the window and no screen needs a pointer.
    if (!platform::BuildTarget::kPhone) {
        if (platform::InputSystem* input = platform::InputSystem::current()) input->cursorLock().SetEnabled(true);
    }
    if (options.beforeFirstFrame) {
        if (const std::optional<int> stopped = options.beforeFirstFrame()) return *stopped;
    }
    FrameClock clock;
    StatsPrinter printer;
    SwitchWatch switches;
    int framesRun = 0;
    double secondsRun = 0;
    bool pictureReady = false;
    const auto done = [&] {
        return (options.frames && framesRun >= *options.frames) ||
               (options.seconds && secondsRun + 1e-6 >= *options.seconds);
    };
    while (!done()) {
        const Uint64 frameStart = FrameClock::Now();
        if (!window->PumpEvents() || engine.quitRequested()) break;
        if (window->paused()) {
            SDL_WaitEventTimeout(nullptr, 100);  // sleep until something happens
            clock.Lap();                         // the time away is not game time
            continue;
        }
        const float measured = clock.Lap();
        const float dt = options.fixedDeltaTime.value_or(std::clamp(measured, 0.f, 0.25f));
        window->Frame(dt);
        ++framesRun;
        secondsRun += dt;
        pictureReady = true;
        if (done() && options.screenshot) break;  // written below, before the buffer is swapped away
        window->Present();
        if (options.stats && framesRun == 1) {
            const std::chrono::duration<double, std::milli> sinceStart = std::chrono::steady_clock::now() - processStart;
            std::printf("first frame after %.0f ms from the start of the process\n", sinceStart.count());
        }
        window->renderSystem().SetFrameTime(measured * 1000);
        if (options.stats) printer.Add(measured, window->renderSystem().stats());
        if (options.stats) switches.Add(clock.SecondsSince(frameStart));
        // The settings panel may change the cap from one frame to the next.
        if (const int cap = window->frameCap(); cap > 0) {
            const double budget = 1.0 / cap, spent = clock.SecondsSince(frameStart);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
        }
    }
    if (options.screenshot) {
        if (!pictureReady) {
            std::fprintf(stderr, "hollowmere: no frame was drawn, so no screenshot\n");
            return 1;
        }
        if (!window->SaveScreenshot(*options.screenshot, error)) {
            std::fprintf(stderr, "hollowmere: screenshot failed: %s\n", error.c_str());
            return 1;
        }
        platform::Log::Info("Screenshot of frame {} written to {}", framesRun, *options.screenshot);
    }
    return engine.exitCode();
}

}  // namespace app
