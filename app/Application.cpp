/*
 * Turns the command line into a running game and an exit status. Main parses the arguments; Run
 * settles the data and asset folders, builds the engine and its services, loads the start scene
 * and hands over to RunHeadless or RunWindow. In both, a Console runs the --exec and --script
 * commands, and its exit code becomes the status unless something else fails first. Status 2 marks
 * arguments, an assets folder or a script that cannot be used, and 1 a data folder or start scene
 * that fails.
 */
#include "app/Application.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/BackgroundPause.h"
#include "app/Console.h"
#include "app/DevOverlay.h"
#include "app/WindowLoop.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderPrewarm.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiOverlay.h"

namespace app {

int Application::Main(int argc, char** argv) {
    // Leaves out the program name in argv[0]; the range needs argc to be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<CommandLine> line = CommandLine::Parse(args, error);
    if (!line) {
        std::fprintf(stderr, "hollowmere: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    return Run(*line);
}

int Application::Run(const CommandLine& line) {
    using namespace platform;
    // Both folder overrides are set before the asset database is cleared and any service is built,
    // so that whatever asks for a path from here on gets the chosen one.
    if (line.dataDir) Paths::SetPersistentDataPath(*line.dataDir);
    if (line.assetsDir) {
        // Passing an error_code keeps is_directory from throwing; a path that cannot be examined
        // simply counts as not a folder.
        std::error_code ignored;
        if (!std::filesystem::is_directory(*line.assetsDir, ignored)) {
            std::fprintf(stderr, "hollowmere: --assets: '%s' is not a folder\n", line.assetsDir->c_str());
            return 2;
        }
        Paths::SetStreamingAssetsPath(*line.assetsDir);
    }
    AssetDatabase::Clear();
    std::string error;
    if (!Paths::EnsurePersistentDataPath(&error)) {
        std::fprintf(stderr, "hollowmere: the data folder cannot be used: %s\n", error.c_str());
        return 1;
    }

    // Locals are destroyed in reverse order, so the engine, declared first, outlives the services
    // and the scene manager that are built on it.
    Engine engine;
    // Services before the first scene, so its components find them as they wake.
    PhysicsWorld physics(engine);
    AnimatorSystem animators(engine);
    AudioSystem audio(
        AudioSystem::Options{line.headless ? AudioSystem::Device::Null : AudioSystem::Device::Automatic});
    engine.AddSystem(audio);
    RenderSystem render;  // null until a window attaches its GL backend
    engine.AddSystem(render);
    UiOverlay interfaceOverlay(render);
    EventSystem pointerEvents;
    InputSystem input(engine);
    input.settings().LoadPlayerChoices();
    SceneManager scenes(engine);
    if (!scenes.LoadNow(StartScene(line), &error)) return 1;  // the scene manager has said why
    return line.headless ? RunHeadless(engine, scenes, line) : RunWindow(engine, scenes, line);
}

std::string Application::StartScene(const CommandLine& line) {
    if (line.scene) return *line.scene;
    // For example, --exec "frames 10" alone starts in the scripted scene, while adding --scene
    // Splash takes the return above.
    const bool scripted = line.headless || !line.exec.empty() || line.script;
    return scripted ? kScriptedStartScene : kStartScene;
}

std::optional<int> Application::RunCommands(Console& console, const CommandLine& line) {
    for (const std::string& commands : line.exec) {
        // With --exec "quit 3" --exec "echo a" the second entry never runs, the script is skipped,
        // and 3 is returned below.
        if (!console.RunLine(commands)) break;
    }
    if (line.script && !console.stopped()) {
        const std::optional<std::string> text = platform::Files::ReadAllText(*line.script);
        if (!text) {
            std::fprintf(stderr, "hollowmere: the script '%s' cannot be read\n", line.script->c_str());
            return 2;
        }
        console.RunScript(*text);
    }
    if (console.stopped()) return console.exitCode();
    // Nothing stopped the run; errors reported on the way still count in console.exitCode().
    return std::nullopt;
}

int Application::RunHeadless(platform::Engine& engine, platform::SceneManager& scenes,
                             const CommandLine& line) {
    Console console(engine, scenes, line.frameSeconds(), std::cout);
    // Tests whether a status is present, not whether it is nonzero: quit with code 0 also ends the
    // run before any frames.
    if (const std::optional<int> stopped = RunCommands(console, line)) return *stopped;
    // Parse refuses --frames together with --seconds, so at most one is set; with neither, the run
    // ends right after the commands.
    if (line.frames)
        engine.StepFrames(*line.frames, line.frameSeconds());
    else if (line.seconds)
        engine.StepSeconds(*line.seconds, line.frameSeconds());
    return console.exitCode();
}

int Application::RunWindow(platform::Engine& engine, platform::SceneManager& scenes, const CommandLine& line) {
    BackgroundPause backgroundPause;
    scenes.SetSteppedLoads(true);  // a scene change must not freeze the window
    // ... nor the first frame after it: the new scene's programs and textures are ready by then.
    platform::RenderPrewarm prewarm(*engine.GetSystem<platform::RenderSystem>());
    scenes.AddPreparer(prewarm);
    // F1 or the key left of 1 shows the developer overlay: console, inspector, frame statistics.
    DevOverlay devOverlay(engine, scenes, *engine.GetSystem<platform::RenderSystem>(), line.frameSeconds());
    Console console(engine, scenes, line.frameSeconds(), std::cout);
    WindowOptions options = WindowOptions::From(line);
    // Console commands run once the window is up, so that what they show is drawn.
    const bool commands = !line.exec.empty() || line.script;
    // Captures the locals by reference, which holds because app::RunWindow is called from this
    // function while they are alive.
    options.beforeFirstFrame = [&]() -> std::optional<int> {
        // The start scene was loaded before there was a window to warm up for.
        std::vector<platform::GameObject*> roots;
        for (const auto& root : engine.activeScene().roots()) roots.push_back(root.get());
        prewarm.WarmNow(roots);
        return commands ? RunCommands(console, line) : std::nullopt;
    };
    const int status = app::RunWindow(engine, options);
    // The scene manager outlives this function but prewarm does not, so it is unregistered before
    // it goes out of scope.
    scenes.RemovePreparer(prewarm);
    // A nonzero status from the window loop wins; if the loop ends with 0, a reported console
    // error still makes the result 1.
    return status != 0 ? status : console.exitCode();
}

}  // namespace app
