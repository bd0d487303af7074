#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks for. Parse() fills `error` and returns nullopt on bad input.
struct CommandLine {
    bool headless = false;
    bool help = false;
    std::optional<int> frames;
    std::optional<float> seconds;
    float dt = 1.f / 60.f;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> scene;
    std::vector<std::string> exec;  // console commands, in order
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    bool stats = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; else the player's setting
    std::optional<int> frameCap;     // --fps N (0: no cap); else the player's setting

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace app
