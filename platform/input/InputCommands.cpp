// The console's input commands: press a control for one frame, hold it, or set an axis, as a player
// would. press and hold take a named button ("Jump") or a key ("W", "Escape"), which also drives
// what is bound to it; axis takes a named axis ("Horizontal"). Times are real seconds, so a paused
// game (time scale 0) can still be resumed by script.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/data/ConsoleCommands.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

using Args = std::vector<std::string>;
using Out = std::vector<std::string>;

ConsoleResult Error(std::string message) {
    return ConsoleResult{false, std::move(message), -1};
}

bool ParseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [last, status] = std::from_chars(word.data(), end, value);
    return status == std::errc{} && last == end && std::isfinite(value);
}

bool ParseSeconds(const std::string& word, float& seconds) {
    return ParseNumber(word, seconds) && seconds >= 0;
}

// Says what the command takes instead.
ConsoleResult NotAButtonOrKey(const InputSystem& input, const char* command, const std::string& name) {
    if (input.AxisId(name) >= 0)
        return Error("'" + name + "' is an axis: use axis " + name + " VALUE SECONDS");
    std::string buttons;
    for (const std::string& button : input.ButtonNames()) buttons += (buttons.empty() ? "" : ", ") + button;
    return Error(std::string(command) + " takes a button (" + buttons +
                 ") or a key (A to Z, Alpha0 to Alpha9, Space, Escape, LeftShift, Mouse0, ...), not '" + name + "'");
}

InputSystem* System(ConsoleResult& result) {
    InputSystem* system = InputSystem::current();
    if (!system) result = Error("no input system is running");
    return system;
}

ConsoleResult Press(const Args& args, Out&) {
    ConsoleResult result;
    if (args.size() != 1) return Error("usage: press BUTTON|KEY");
    InputSystem* input = System(result);
    if (!input) return result;
    if (input->PressButton(args[0])) return result;
    if (const auto key = KeyFromName(args[0]); key && *key != KeyCode::None) {
        input->PressKey(*key);
        return result;
    }
    return NotAButtonOrKey(*input, "press", args[0]);
}

ConsoleResult Hold(const Args& args, Out&) {
    ConsoleResult result;
    float seconds = 0;
    if (args.size() != 2 || !ParseSeconds(args[1], seconds)) return Error("usage: hold BUTTON|KEY SECONDS");
    InputSystem* input = System(result);
    if (!input) return result;
    if (input->HoldButton(args[0], seconds)) return result;
    if (const auto key = KeyFromName(args[0]); key && *key != KeyCode::None) {
        input->HoldKey(*key, seconds);
        return result;
    }
    return NotAButtonOrKey(*input, "hold", args[0]);
}

ConsoleResult Axis(const Args& args, Out&) {
    ConsoleResult result;
    float value = 0, seconds = 0;
    if (args.size() != 3 || !ParseNumber(args[1], value) || !ParseSeconds(args[2], seconds))
        return Error("usage: axis NAME VALUE SECONDS");
    InputSystem* input = System(result);
    if (!input) return result;
    if (!input->SetAxis(args[0], value, seconds)) return Error("no axis named '" + args[0] + "'");
    return result;
}

// A finger down and up again within the next frame, as a quick tap on a phone.
ConsoleResult Tap(const Args& args, Out&) {
    ConsoleResult result;
    float x = 0, y = 0;
    if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y))
        return Error("usage: tap X Y (pixels from the screen's bottom left)");
    InputSystem* input = System(result);
    if (!input) return result;
    static int64_t nextFinger = 1000;  // clear of the fingers of a real touch screen
    const int64_t finger = nextFinger++;
    input->TouchDown(finger, {x, y});
    input->TouchUp(finger, {x, y});
    return result;
}

const bool registered = ConsoleCommands::Add("press", "press BUTTON|KEY", Press) &&
                        ConsoleCommands::Add("tap", "tap X Y", Tap) &&
                        ConsoleCommands::Add("hold", "hold BUTTON|KEY SECONDS", Hold) &&
                        ConsoleCommands::Add("axis", "axis NAME VALUE SECONDS", Axis);

}  // namespace

}  // namespace platform
