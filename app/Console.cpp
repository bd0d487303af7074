/*
 * Runs console commands against the engine and the scene manager and prints their results as JSON.
 * RunScript cuts a text into lines, RunLine cuts a line into commands, and RunCommand tries
 * BuiltIn first and then the handlers of ConsoleCommands. Two fields carry over between commands:
 * exitCode_, whose presence means stopped and ends the loops, and hadError_, which affects only
 * the final status. Neither is ever reset, so a fresh start takes a new Console.
 */
#include "app/Console.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/Json.h"
#include "platform/data/SceneManager.h"

namespace app {

using platform::ConsoleCommands;
using platform::ConsoleResult;
using platform::Json;

namespace {

// The whole text must be a number of zero or more: "10" passes, while "10x", "-1" and empty text
// fail. It serves frame counts and the code of quit alike.
bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

bool ParseSeconds(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

}  // namespace

// Keeps references to the engine, the scenes and the stream, so all three must outlive the
// console.
Console::Console(platform::Engine& engine, platform::SceneManager& scenes, float frameSeconds,
                 std::ostream& out)
    : engine_(engine), scenes_(scenes), frameSeconds_(frameSeconds), out_(out) {}

// An explicit code beats earlier errors: a mistyped command followed by "quit 0" ends with 0, but
// without the quit it ends with 1.
int Console::exitCode() const {
    if (exitCode_) return *exitCode_;
    return hadError_ ? 1 : 0;
}

bool Console::RunLine(std::string_view line) {
    for (const std::string& command : ConsoleCommands::SplitCommands(line)) {
        if (stopped()) break;
        RunCommand(command);
    }
    return !stopped();
}

bool Console::RunScript(std::string_view text) {
    size_t start = 0;
    // start may equal the size, after a final newline or for empty text; that last line is empty,
    // gets skipped, and the break below ends the loop.
    while (start <= text.size() && !stopped()) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Counting \r as blank lets the empty lines of a file with Windows line ends be skipped as
        // well.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && line[first] != '#') RunLine(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return !stopped();
}

void Console::Print(const std::string& json) {
    // Flushed after each value, so a program reading through a pipe sees a result without waiting
    // for the run to end.
    out_ << json << '\n' << std::flush;
}

void Console::Report(const std::string& command, const std::string& message) {
    hadError_ = true;
    Print(Json{{"error", message}, {"command", command}}.dump());
    platform::Log::Warning("console: " + message);
}

bool Console::RunCommand(const std::string& command) {
    std::vector<std::string> words = ConsoleCommands::SplitWords(command);
    if (words.empty()) return true;
    // A copy, because erasing the first word moves the next one into its place.
    const std::string name = words.front();
    words.erase(words.begin());
    // Built-in names come first, so a registered handler with the same name is not reached.
    if (BuiltIn(name, words, command)) return !stopped();
    const ConsoleCommands::Handler* handler = ConsoleCommands::Find(name);
    if (!handler) {
        Report(command, "unknown command '" + name + "' (help lists them)");
        return true;
    }
    std::vector<std::string> lines;
    const ConsoleResult result = (*handler)(words, lines);
    // What the handler gathered is printed ahead of its error, so partial results are not lost.
    for (const std::string& line : lines) Print(line);
    if (!result.ok) Report(command, result.message);
    // A negative code means carry on; zero or more stops the console, even when the command
    // succeeded.
    if (result.exitCode >= 0) exitCode_ = result.exitCode;
    return !stopped();
}

// The result says whether the name is built in, not whether the command worked. Wrong arguments
// are reported here and still return true; otherwise RunCommand would go on to report an unknown
// command.
bool Console::BuiltIn(const std::string& name, const std::vector<std::string>& args,
                      const std::string& command) {
    if (name == "echo") {
        std::string text;
        for (const std::string& word : args) text += (text.empty() ? "" : " ") + word;
        Print(Json(text).dump());
    } else if (name == "frames") {
        int frames = 0;
        if (args.size() != 1 || !ParseCount(args[0], frames))
            Report(command, "usage: frames N");
        else
            engine_.StepFrames(frames, frameSeconds_);
    } else if (name == "wait") {
        float seconds = 0;
        if (args.size() != 1 || !ParseSeconds(args[0], seconds))
            Report(command, "usage: wait SECONDS");
        else
            engine_.StepSeconds(seconds, frameSeconds_);
    } else if (name == "scene") {
        std::string error;
        if (args.empty())
            Print(Json(engine_.activeScene().name()).dump());
        else if (args.size() != 1)
            Report(command, "usage: scene [NAME]");
        else if (!scenes_.LoadNow(args[0], &error))
            Report(command, error);
    } else if (name == "quit") {
        int code = 0;
        // A malformed code is only reported and leaves the console running; quit alone ends with
        // 0.
        if (args.size() > 1 || (args.size() == 1 && !ParseCount(args[0], code))) {
            Report(command, "usage: quit [CODE]");
        } else {
            exitCode_ = code;
        }
    } else if (name == "help") {
        Json commands = Json::array({"scene [NAME]", "frames N", "wait SECONDS", "echo TEXT", "quit [CODE]"});
        for (const auto& [registered, usage] : ConsoleCommands::List()) commands.push_back(usage);
        Print(commands.dump());
    } else {
        return false;
    }
    return true;
}

}  // namespace app
