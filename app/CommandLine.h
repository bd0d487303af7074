#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks for. Parse() fills `error` and returns nullopt on bad input, and on a
// flag that the chosen mode cannot honour (a screenshot without a window, say): nothing given on
// the command line is ignored in silence.
struct CommandLine {
    struct Size {
        int width = 0, height = 0;
    };
    static constexpr float kDefaultFrameSeconds = 1.f / 60.f;

    bool headless = false;
    bool help = false;
    std::optional<int> frames;
    std::optional<float> seconds;
    std::optional<float> dt;  // --dt; frameSeconds() when left out
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> scene;
    std::vector<std::string> exec;  // console commands, in order
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    bool stats = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; else the player's setting
    std::optional<int> frameCap;     // --fps N (0: no cap); else the player's setting
    std::optional<Size> size;        // --size WxH: the window's size for this run
    std::optional<float> dpi;        // --dpi N: the density to lay out for, as a phone's

    float frameSeconds() const { return dt.value_or(kDefaultFrameSeconds); }

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();

private:
    // The flags that only a window can honour, and those that exclude each other.
    bool Consistent(std::string& error) const;
};

}  // namespace app
