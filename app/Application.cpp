#include "app/Application.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace app {

int Application::Main(int argc, char** argv) {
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
    if (line.dataDir) Paths::SetPersistentDataPath(*line.dataDir);
    if (line.assetsDir) Paths::SetStreamingAssetsPath(*line.assetsDir);
    std::string error;
    if (!Paths::EnsurePersistentDataPath(&error)) {
        std::fprintf(stderr, "hollowmere: the data folder cannot be used: %s\n", error.c_str());
        return 1;
    }

    Engine engine;
    if (line.frames) {
        engine.StepFrames(*line.frames, line.dt);
    } else if (line.seconds) {
        engine.StepSeconds(*line.seconds, line.dt);
    } else if (line.headless) {
        Log::Info("Headless run with no --frames or --seconds: nothing to do.");
    } else {
        Log::Warning("The window is not available yet; use --headless --frames N.");
        return 1;
    }
    return 0;
}

}  // namespace app
