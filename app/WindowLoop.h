#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/render/Window.h"

namespace platform {
class Engine;
}

namespace app {

struct CommandLine;

// What a windowed run needs beyond the window itself.
struct WindowOptions {
    platform::WindowSettings window;
    int frameCap = 60;                      // at the start: 30, 60, or 0 for no cap
    std::optional<int> frames;              // stop after this many frames
    std::optional<float> seconds;           // or once the frames stepped add up to this
    std::optional<std::string> screenshot;  // PNG of the last frame
    bool stats = false;                     // frame statistics once a second on stdout
    // Step the engine by this much every frame instead of the measured time (scripted runs and
    // screenshots stay deterministic).
    std::optional<float> fixedDeltaTime;
    // Runs once the window is open, before the first frame; an exit status ends the run there.
    std::function<std::optional<int>()> beforeFirstFrame;

    // --frames or --seconds, --screenshot (of frame 1 without either), --stats, --size and --dt
    // (the fixed step of runs with a frame count or an explicit --dt).
    static WindowOptions From(const CommandLine& line);
};

// Opens the window (GLES 3.0) and runs frames until it is closed or `frames` have run. While the
// app is in the background or without focus, nothing is stepped or drawn (AppPause tells the
// game). Returns the process exit status: 1 when no window could be opened.
int RunWindow(platform::Engine& engine, const WindowOptions& options);

}  // namespace app
