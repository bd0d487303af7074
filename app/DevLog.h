#pragma once
// The developer overlay's scroll-back: console commands, their output and the engine's log, the
// last kCapacity lines. Log messages arrive through a sink on the engine's logger, from any thread,
// at every level whatever the console's level.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class DevLog {
public:
    enum class Kind { Command, Output, Error, LogInfo, LogWarning, LogError };
    struct Line {
        Kind kind;
        std::string text;
    };
    static constexpr size_t kCapacity = 500;

    // Starts receiving the engine's log; log messages that start with `hiddenPrefix` are left out
    // (the console's own echo of the errors it prints).
    explicit DevLog(std::string hiddenPrefix = {});
    ~DevLog();
    DevLog(const DevLog&) = delete;
    DevLog& operator=(const DevLog&) = delete;

    void Add(Kind kind, std::string_view text);
    void Clear();

    // Calls `visit(const Line&)` for each line, oldest first, with the log held still.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        std::lock_guard lock(mutex_);
        for (const Line& line : lines_) visit(line);
    }
    std::vector<Line> lines() const;
    // Counts every line ever added, so a view knows when to follow the end.
    uint64_t added() const;

private:
    class Sink;
    static Sink& SharedSink();

    void Record(Kind kind, std::string_view text);

    const std::string hiddenPrefix_;
    mutable std::mutex mutex_;
    std::deque<Line> lines_;
    uint64_t added_ = 0;
};

}  // namespace app
