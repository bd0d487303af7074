#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: hollowmere [options]\n"
           "  --headless            run without a window\n"
           "  --frames N            run N frames, then exit\n"
           "  --seconds S           run S seconds of frames, then exit\n"
           "  --dt SECONDS          frame time of the deterministic clock (default 1/60)\n"
           "  --scene NAME          start in scene NAME\n"
           "  --exec \"CMD; CMD\"     run console commands (headless)\n"
           "  --script FILE         run console commands from FILE (headless)\n"
           "  --data-dir DIR        keep the save file and preferences in DIR\n"
           "  --assets DIR          read scenes and assets from DIR\n"
           "  --screenshot FILE     write frame N (--frames N, else the first) as a PNG\n"
           "  --stats               print frame statistics once a second\n"
           "  --fullscreen          fill the screen (kept as the player's setting)\n"
           "  --windowed            run in a window (kept as the player's setting)\n"
           "  --fps N               cap the frame rate: 30, 60 or 0 for no cap (kept as the setting)\n"
           "  --help                show this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--stats") {
            line.stats = true;
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            line.fullscreen = arg == "--fullscreen";
        } else if (arg == "--fps") {
            const std::string* v = value("a frame rate");
            int fps = 0;
            if (!v) return std::nullopt;
            if (!ParseInt(*v, fps) || fps < 0 || fps > 1000) {
                error = "--fps needs a frame rate from 0 (no cap) to 1000, not '" + *v + "'";
                return std::nullopt;
            }
            line.frameCap = fps;
        } else if (arg == "--frames") {
            const std::string* v = value("a frame count");
            int frames = 0;
            if (!v) return std::nullopt;
            if (!ParseInt(*v, frames) || frames < 0) {
                error = "--frames needs a whole number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            line.frames = frames;
        } else if (arg == "--seconds" || arg == "--dt") {
            const std::string* v = value("a number of seconds");
            float seconds = 0;
            if (!v) return std::nullopt;
            if (!ParseFloat(*v, seconds) || seconds < 0 || (arg == "--dt" && seconds <= 0)) {
                error = arg + " needs a positive number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            (arg == "--dt" ? line.dt : line.seconds.emplace()) = seconds;
        } else if (arg == "--scene" || arg == "--exec" || arg == "--script" || arg == "--data-dir" ||
                   arg == "--assets" || arg == "--screenshot") {
            const std::string* v = value("a value");
            if (!v) return std::nullopt;
            if (arg == "--scene") line.scene = *v;
            if (arg == "--exec") line.exec.push_back(*v);
            if (arg == "--script") line.script = *v;
            if (arg == "--data-dir") line.dataDir = *v;
            if (arg == "--assets") line.assetsDir = *v;
            if (arg == "--screenshot") line.screenshot = *v;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace app
