#pragma once
// The command runner of --exec and --script (headless and in a window). Each command prints
// its results to `out` as one JSON value per line; problems print {"error": ...} and the run goes
// on, except a failed `expect`, which stops it with status 1. Built in: scene (alone: the active
// scene's name), frames, wait, echo, quit and help; the rest come from ConsoleCommands (get, set, dump, call,
// expect, and what other modules add: press, hold, axis, tap, click).
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class SceneManager;
}  // namespace platform

namespace app {

class Console {
public:
    // `frameSeconds`: the length of one frame of `frames` and `wait`.
    Console(platform::Engine& engine, platform::SceneManager& scenes, float frameSeconds, std::ostream& out);

    // Runs the commands of one line ("CMD; CMD"). False once the console has stopped.
    bool RunLine(std::string_view line);
    // Runs a script: one or more commands a line; blank lines and lines starting with # are skipped.
    bool RunScript(std::string_view text);

    bool stopped() const { return exitCode_.has_value(); }
    // The status the run should end with: quit's code, 1 after a failed expect or any reported
    // error (so that a mistyped script never passes for success), else 0.
    int exitCode() const;

private:
    bool RunCommand(const std::string& command);
    void Print(const std::string& json);
    void Report(const std::string& command, const std::string& message);
    bool BuiltIn(const std::string& name, const std::vector<std::string>& args, const std::string& command);

    platform::Engine& engine_;
    platform::SceneManager& scenes_;
    float frameSeconds_;
    std::ostream& out_;
    std::optional<int> exitCode_;
    bool hadError_ = false;
};

}  // namespace app
