/*
 * Turns the argument words into a CommandLine or into one error message. Parse walks the words
 * from left to right, takes an option's value from the word after it and checks its form and range
 * on the spot; the first problem ends the walk. Once all words are read, Consistent looks at the
 * combinations, so the order of the options does not matter there. An optional that stays empty
 * marks an option that was not given, which keeps it distinct from zero or false.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// Succeeds only if the whole text is a number. For "12a" from_chars reads 12 and stops at the 'a',
// so ptr is not end and the result is false, although out already holds 12. Empty text, a leading
// space or plus sign, and a value too large for int fail as well.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan", which would pass later range checks or confuse them,
    // so they are turned away here.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "1280x720"; each side from 64 to 16384 pixels.
bool ParseSize(const std::string& text, CommandLine::Size& size) {
    // Splits at the first x, so "1280x720" gives "1280" and "720"; in "1x2x3" the second part is
    // "2x3", which ParseInt rejects.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseInt(text.substr(0, x), size.width) || !ParseInt(text.substr(x + 1), size.height)) return false;
    return size.width >= 64 && size.height >= 64 && size.width <= 16384 && size.height <= 16384;
}

}  // namespace

// The defaults, ranges and option names in this text are written by hand, so a change in Parse,
// kStartScene, kScriptedStartScene or kDefaultFrameSeconds needs a matching change here.
const char* CommandLine::Usage() {
    return "usage: hollowmere [options]\n"
           "  --headless            run without a window (no sound card needed either)\n"
           "  --frames N            run N frames, then exit\n"
           "  --seconds S           run S seconds, then exit (headless: S seconds of frames of --dt;\n"
           "                        in a window: S seconds of real time, or of --dt steps if given)\n"
           "  --dt SECONDS          frame time of the deterministic clock (default 1/60); a window run\n"
           "                        with --frames or --dt steps by it instead of the measured time\n"
           "  --scene NAME          start in scene NAME (default: Splash, the player's launch; Hollowmere\n"
           "                        when headless or with --exec or --script)\n"
           "  --exec \"CMD; CMD\"     run console commands before the first frame (help lists them)\n"
           "  --script FILE         run console commands from FILE, after --exec\n"
           "  --data-dir DIR        keep the save file and preferences in DIR\n"
           "  --assets DIR          read scenes and assets from DIR\n"
           "  --screenshot FILE     write the last frame (of --frames or --seconds, else the first) as a\n"
           "                        PNG (window only)\n"
           "  --size WxH            window size in pixels for this run, e.g. 2340x1080 (window only)\n"
           "  --dpi N               lay out for a screen of N dots per inch, e.g. 400 for a phone\n"
           "                        (window only; default: what the display reports)\n"
           "  --stats               print frame statistics once a second (window only)\n"
           "  --fullscreen          fill the screen (kept as the player's setting; F11 toggles)\n"
           "  --windowed            run in a window (kept as the player's setting)\n"
           "  --fps N               cap the frame rate: 30, 60 or 0 for no cap (kept as the setting)\n"
           "  --help                show this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Hands out the next word and moves i onto it, so that the loop does not read the value as
        // an option of its own. The word is taken as it stands, leading dashes included: in
        // "--frames -1" the -1 reaches the range check. At the end of the list it fills error and
        // returns null, and the caller has only to give up.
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
            // Three states: empty when neither flag is given, true for --fullscreen, false for
            // --windowed. If both appear, the later one wins.
            line.fullscreen = arg == "--fullscreen";
        } else if (arg == "--fps") {
            const std::string* v = value("a frame rate");
            int fps = 0;
            if (!v) return std::nullopt;
            // Zero is a real choice here, no cap, so it is stored in frameCap and differs from
            // leaving the option out.
            if (!ParseInt(*v, fps) || (fps != 0 && fps != 30 && fps != 60)) {
                error = "--fps takes 30, 60 or 0 (no cap), not '" + *v + "'";
                return std::nullopt;
            }
            line.frameCap = fps;
        } else if (arg == "--size") {
            const std::string* v = value("a size such as 1280x720");
            Size size;
            if (!v) return std::nullopt;
            if (!ParseSize(*v, size)) {
                error = "--size needs WIDTHxHEIGHT in pixels, each from 64 to 16384, not '" + *v + "'";
                return std::nullopt;
            }
            line.size = size;
        } else if (arg == "--dpi") {
            const std::string* v = value("a density such as 400");
            int dpi = 0;
            if (!v) return std::nullopt;
            if (!ParseInt(*v, dpi) || dpi < 50 || dpi > 1000) {
                error = "--dpi needs dots per inch from 50 to 1000, not '" + *v + "'";
                return std::nullopt;
            }
            line.dpi = static_cast<float>(dpi);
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
            // Zero passes for --seconds but not for --dt, whose value is the length of a frame.
            if (!ParseFloat(*v, seconds) || seconds < 0 || (arg == "--dt" && seconds <= 0)) {
                error = arg + " needs a positive number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            (arg == "--dt" ? line.dt : line.seconds) = seconds;
        } else if (arg == "--scene" || arg == "--exec" || arg == "--script" || arg == "--data-dir" ||
                   arg == "--assets" || arg == "--screenshot") {
            const std::string* v = value("a value");
            if (!v) return std::nullopt;
            if (arg == "--scene") line.scene = *v;
            // Repeated --exec options add up and run in the order given; for the other options in
            // this group the last value replaces the earlier ones.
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
    // This check applies beside --help too: a bad combination then ends in an error, not in the
    // plain usage text.
    if (!line.Consistent(error)) return std::nullopt;
    return line;
}

// Checks the options against each other, after Parse has checked each one alone. On false, error
// holds the message to print; on true it is left untouched.
bool CommandLine::Consistent(std::string& error) const {
    if (frames && seconds) {
        error = "--frames and --seconds both say when to stop; give one of them";
        return false;
    }
    // value_or(false) treats an absent flag like --windowed, so --size goes with either and
    // clashes only with --fullscreen.
    if (size && fullscreen.value_or(false)) {
        error = "--size and --fullscreen do not go together: fullscreen takes the display's size";
        return false;
    }
    if (!headless) return true;
    // Picks the first window-only option in this order, so one message names one option:
    // --headless --fps 30 --stats complains about --stats. The optionals are tested for presence,
    // not value, so --fps 0 and --windowed are refused without a window too.
    const char* windowOnly = screenshot ? "--screenshot"
                             : size     ? "--size"
                             : dpi      ? "--dpi"
                             : stats    ? "--stats"
                             : frameCap ? "--fps"
                             : fullscreen ? (*fullscreen ? "--fullscreen" : "--windowed")
                                          : nullptr;
    if (!windowOnly) return true;
    error = std::string(windowOnly) +
            " needs a window; leave out --headless (with no display, set SDL_VIDEODRIVER=offscreen)";
    return false;
}

}  // namespace app
