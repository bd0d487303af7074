#pragma once

#include "platform/core/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Records every message logged while it is alive, at every level, whatever the console level.
// Captures may be nested; each live capture sees every message. Meant for tests.
class LogCapture {
public:
    struct Entry {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> entries() const;
    // Whether any recorded message contains `text`.
    bool Contains(std::string_view text) const;
    // The number of recorded messages at `level` that contain `text` (all of them for an empty text).
    int Count(Log::Level level, std::string_view text = {}) const;
    void Clear();

private:
    class Sink;
    static Sink& SharedSink();

    void Record(Log::Level level, std::string_view text);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace platform
