#pragma once
#include <optional>

#include "app/CommandLine.h"

namespace platform {
class Engine;
class SceneManager;
}  // namespace platform

namespace app {

class Console;

// Sets the process up from the command line and runs the main loop.
class Application {
public:
    // Where the game starts without --scene: the front end's splash scene once it exists.
    static constexpr const char* kStartScene = "Hollowmere";

    static int Main(int argc, char** argv);
    static int Run(const CommandLine& line);

private:
    // --exec, then --script; the exit status when they stopped the run (quit, a failed expect, a
    // script that cannot be read).
    static std::optional<int> RunCommands(Console& console, const CommandLine& line);
    // No window: console commands (--exec, then --script), then --frames or --seconds.
    static int RunHeadless(platform::Engine& engine, platform::SceneManager& scenes, const CommandLine& line);
    // The window loop (app/WindowLoop) runs here, after the console commands.
    static int RunWindow(platform::Engine& engine, platform::SceneManager& scenes, const CommandLine& line);
};

}  // namespace app
