/*
 * Routes log messages through one lazily built spdlog logger. Write maps the level and hands the
 * text to the logger, which offers it to the console sink and to those added later; each sink
 * applies its own level. State() builds the logger on first use, and the other methods go through
 * it.
 */
#include "platform/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/spdlog.h>

#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>
#else
#include <spdlog/sinks/stdout_color_sinks.h>
#endif

namespace platform {
namespace {

constexpr const char* kLoggerName = "hollowmere";

spdlog::level::level_enum ToSpdlog(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return spdlog::level::info;
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
        case Log::Level::Off:
            break;
    }
    return spdlog::level::off;
}

// `console` is also the logger's first sink, kept here so that SetLevel can reach it directly.
// `level` remembers the console threshold in Log's own terms.
struct LogState {
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::logger> logger;
    Log::Level level = Log::Level::Info;
};

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
#ifdef __ANDROID__
    return std::make_shared<spdlog::sinks::android_sink_mt>(kLoggerName);
#else
    // Automatic mode colours the level name only when stderr is a terminal.
    return std::make_shared<spdlog::sinks::stderr_color_sink_mt>(spdlog::color_mode::automatic);
#endif
}

LogState& State() {
    // A function-local static is initialised once, even when several threads log first, and works
    // for logging during static initialisation.
    static LogState state = [] {
        LogState created;
        created.console = MakeConsoleSink();
        created.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        created.console->set_level(ToSpdlog(created.level));
        created.logger = std::make_shared<spdlog::logger>(kLoggerName, created.console);
        // The console sink filters by level; the logger itself lets everything through to the
        // other sinks.
        created.logger->set_level(spdlog::level::trace);
        // Errors are flushed at once, so they are not left in a buffer if the program then dies.
        created.logger->flush_on(spdlog::level::err);
        // spdlog throws when a name is registered twice, so an existing logger of this name keeps
        // its registration.
        if (!spdlog::get(kLoggerName)) spdlog::register_logger(created.logger);
        return created;
    }();
    return state;
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    // Off is spdlog's highest level, so a message sent with it would pass the level filters
    // instead of being dropped.
    if (level == Level::Off) return;
    // The text goes in as a finished message with its length: braces in it are not parsed as a
    // format, and it needs no terminating zero.
    State().logger->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

void Log::SetLevel(Level level) {
    LogState& state = State();
    state.level = level;
    state.console->set_level(ToSpdlog(level));
}

Log::Level Log::level() {
    return State().level;
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    State().logger->sinks().push_back(std::move(sink));
}

}  // namespace platform
