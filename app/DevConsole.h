#pragma once
// The console panel of the developer overlay: the headless console's commands typed into an input
// line, their output (one JSON value a line) and the engine's log in one scroll-back, and a history
// of the lines run. Typed lines run between frames (RunPending), never inside the frame that drew
// the panel, since `frames` and `scene` step the engine and replace what is being drawn.
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Console.h"
#include "app/DevLog.h"

namespace platform {
class Engine;
class SceneManager;
}  // namespace platform

namespace app {

class DevConsole {
public:
    static constexpr size_t kHistorySize = 100;

    // `frameSeconds`: the length of one frame of `frames` and `wait`.
    DevConsole(platform::Engine& engine, platform::SceneManager& scenes, float frameSeconds);

    // Queues a typed line to run at the next RunPending; blank lines are ignored.
    void Submit(std::string_view line);
    bool hasPending() const { return !pending_.empty(); }
    void RunPending();
    // Runs a line now: the line itself, then what its commands print, into the scroll-back. `quit`
    // ends the game; a failed `expect` stops the rest of the line, and the console goes on.
    void Run(std::string_view line);

    // Walks the history from the input line: -1 older (up), +1 newer (down). Empty when there is
    // nothing further that way; past the newest comes back the line being typed before the walk.
    std::optional<std::string> Recall(int direction, std::string_view typing);
    const std::vector<std::string>& history() const { return history_; }

    DevLog& log() { return log_; }
    // The panel, inside the current ImGui window. `focusInput` puts the keyboard on the input line.
    void Draw(bool focusInput);

private:
    void FlushOutput();
    void AddHistory(std::string_view line);
    void DrawScrollBack();
    void DrawInputLine(bool focusInput);

    platform::Engine& engine_;
    platform::SceneManager& scenes_;
    float frameSeconds_;
    std::ostringstream output_;
    std::unique_ptr<Console> console_;
    DevLog log_;
    std::vector<std::string> pending_;
    std::vector<std::string> history_;
    int historyIndex_ = -1;  // into history_ while walking it, else -1
    std::string typingBeforeRecall_;
    std::string input_;
    bool showLog_ = true;
    bool refocus_ = false;
    uint64_t seenLines_ = 0;
};

}  // namespace app
