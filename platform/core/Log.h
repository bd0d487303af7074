#pragma once

#include <fmt/core.h>

#include <memory>
#include <string_view>
#include <utility>

namespace spdlog::sinks {
class sink;
}

namespace platform {

// The engine's log: one spdlog logger named "hollowmere" that prints to stderr (logcat on Android).
// Everything runs on the main thread, but the sinks are thread-safe so worker threads may log too.
class Log {
public:
    enum class Level { Info, Warning, Error, Off };

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }

    // fmt-style formatting; at least one argument, so that plain texts take the overloads above.
    template <typename First, typename... Rest>
    static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Write(Level::Info, fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
    }
    template <typename First, typename... Rest>
    static void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Write(Level::Warning, fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
    }
    template <typename First, typename... Rest>
    static void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Write(Level::Error, fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
    }

    static void Write(Level level, std::string_view message);

    // The lowest level printed to the console (Info by default). Extra sinks such as log captures
    // keep receiving every level.
    static void SetLevel(Level level);
    static Level level();

    // Call before other threads start logging: spdlog's sink list is not guarded.
    static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
};

}  // namespace platform
