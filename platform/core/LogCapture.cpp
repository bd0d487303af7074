/*
 * Copies log messages into the captures that are alive. Each LogCapture attaches itself to a
 * shared sink on construction and detaches on destruction; in between, the logger calls the sink,
 * which calls Record on each attached capture. Two locks are involved: the sink's guards the list
 * of captures, and each capture's own guards its entries.
 */
#include "platform/core/LogCapture.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <memory>

namespace platform {

// One sink, attached to the logger at the first capture, that fans messages out to the live
// captures. Its level is "off" while no capture is alive, so the logger skips it at the cost of
// one atomic load.
class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    Sink() { set_level(spdlog::level::off); }

    void Attach(LogCapture* capture) {
        std::lock_guard lock(mutex_);
        captures_.push_back(capture);
        // Trace is the lowest level, so the sink now receives whatever the logger passes on.
        set_level(spdlog::level::trace);
    }

    // Waits for a message being delivered, since delivery holds the same mutex. After it returns,
    // no thread can still call Record on this capture.
    void Detach(LogCapture* capture) {
        std::lock_guard lock(mutex_);
        std::erase(captures_, capture);
        if (captures_.empty()) set_level(spdlog::level::off);
    }

protected:
    // base_sink calls this with its mutex held, so `captures_` cannot change during the loop.
    // Record must not log, or it would lock that mutex again.
    void sink_it_(const spdlog::details::log_msg& message) override {
        const std::string_view text(message.payload.data(), message.payload.size());
        const Log::Level level = FromSpdlog(message.level);
        for (LogCapture* capture : captures_) capture->Record(level, text);
    }

    void flush_() override {}

private:
    static Log::Level FromSpdlog(spdlog::level::level_enum level) {
        // Critical counts as Error here, and trace and debug fall through to Info, because Log has
        // no levels for them.
        if (level >= spdlog::level::err) return Log::Level::Error;
        if (level == spdlog::level::warn) return Log::Level::Warning;
        return Log::Level::Info;
    }

    std::vector<LogCapture*> captures_;
};

LogCapture::Sink& LogCapture::SharedSink() {
    // The logger shares ownership of the sink, which stays attached between captures. The first
    // capture calls Log::AddSink, so it must be created before other threads log.
    static const std::shared_ptr<Sink> sink = [] {
        auto created = std::make_shared<Sink>();
        Log::AddSink(created);
        return created;
    }();
    return *sink;
}

LogCapture::LogCapture() {
    SharedSink().Attach(this);
}

LogCapture::~LogCapture() {
    // Runs before the members are destroyed, so the mutex and entries outlive the last Record.
    SharedSink().Detach(this);
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep logging.
std::vector<LogCapture::Entry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [text](const Entry& entry) { return entry.text.find(text) != std::string::npos; });
}

int LogCapture::Count(Log::Level level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.level == level && entry.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void LogCapture::Record(Log::Level level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // Stores its own copy of the text, as the view points into a message valid only during the
    // sink call.
    entries_.push_back(Entry{level, std::string(text)});
}

}  // namespace platform
