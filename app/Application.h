#pragma once
#include <optional>
#include <string>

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
    // Where a player's launch starts: the splash, which goes on to the intro or the main menu.
    static constexpr const char* kStartScene = "Splash";
    // Where runs that bring console commands, or run headless, start without --scene: scripts
    // and tests drive the gameplay scene.
    static constexpr const char* kScriptedStartScene = "Hollowmere";

    // The scene a run starts in.
    static std::string StartScene(const CommandLine& line);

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
