/*
 * Keeps the latest console and log lines. The shared sink passes a message to the attached logs,
 * where Record drops those with the hidden prefix and Add stores the rest. The sink's lock is
 * taken before a log's own, so code that runs under a log's lock, such as a ForEach visitor, must
 * not write to the engine's log.
 */
#include "app/DevLog.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"

namespace app {

// One sink on the engine's logger for the life of the process (the logger cannot drop sinks), fanning
// messages out to the live scroll-backs. While none is alive its level is "off", so the logger skips it.
class DevLog::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    Sink() { set_level(spdlog::level::off); }

    void Attach(DevLog* log) {
        std::lock_guard lock(mutex_);
        logs_.push_back(log);
        set_level(spdlog::level::trace);
    }

    void Detach(DevLog* log) {
        // The base sink holds this same lock around sink_it_, so Detach waits for a delivery in
        // progress; afterwards no message can reach the log being destroyed.
        std::lock_guard lock(mutex_);
        std::erase(logs_, log);
        if (logs_.empty()) set_level(spdlog::level::off);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        const std::string_view text(message.payload.data(), message.payload.size());
        // Critical messages count as errors, and debug and trace messages as information.
        const Kind kind = message.level >= spdlog::level::err    ? Kind::LogError
                          : message.level == spdlog::level::warn ? Kind::LogWarning
                                                                 : Kind::LogInfo;
        for (DevLog* log : logs_) log->Record(kind, text);
    }

    void flush_() override {}

private:
    std::vector<DevLog*> logs_;
};

DevLog::Sink& DevLog::SharedSink() {
    static const std::shared_ptr<Sink> sink = [] {
        auto created = std::make_shared<Sink>();
        platform::Log::AddSink(created);
        return created;
    }();
    return *sink;
}

DevLog::DevLog(std::string hiddenPrefix) : hiddenPrefix_(std::move(hiddenPrefix)) {
    SharedSink().Attach(this);
}

DevLog::~DevLog() {
    SharedSink().Detach(this);
}

void DevLog::Add(Kind kind, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (lines_.size() >= kCapacity) lines_.pop_front();
    lines_.push_back(Line{kind, std::string(text)});
    // Neither dropping the oldest line nor Clear lowers this count, so it can exceed the number of
    // stored lines.
    ++added_;
}

void DevLog::Record(Kind kind, std::string_view text) {
    if (!hiddenPrefix_.empty() && text.starts_with(hiddenPrefix_)) return;
    Add(kind, text);
}

void DevLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::vector<DevLog::Line> DevLog::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

uint64_t DevLog::added() const {
    std::lock_guard lock(mutex_);
    return added_;
}

}  // namespace app
