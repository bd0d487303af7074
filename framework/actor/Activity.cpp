/*
 * Switches an activity on and off. The Try methods ask an approver first and the Force methods
 * skip it, but both end in Started() or Stopped(), the only places that change the flag and call
 * the listeners.
 */
#include "framework/actor/Activity.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Varnholt {

namespace {
// An empty slot counts as a refusal.
bool Ask(const CallbackSlot<bool()>& approver) {
    return approver && approver.Call();
}
}  // namespace

bool Activity::TryStart(bool bypassState) {
    if (m_Active && !bypassState) return false;
    if (!m_StartTryers) {
        if (m_WarnedNoStartTryer) return false;
        m_WarnedNoStartTryer = true;
        platform::Log::Warning(
            "[Activity] - You tried to start an activity which has no tryer (if no one checks if the "
            "activity "
            "can start, it won't start).");
        return false;
    }
    if (!CallStartApprovers()) return false;
    // With `bypassState` this can run while already active, so listeners may hear two starts with
    // no stop between them.
    Started();
    return true;
}

bool Activity::TryStop() {
    if (!m_Active || !m_StopTryers) return false;
    if (!CallStopApprovers()) return false;
    Stopped();
    return true;
}

void Activity::ForceStart() {
    if (!m_Active) Started();
}

void Activity::ForceStop() {
    if (m_Active) Stopped();
}

bool Activity::CallStartApprovers() const {
    return Ask(m_StartTryers);
}

bool Activity::CallStopApprovers() const {
    return Ask(m_StopTryers);
}

void Activity::Started() {
    m_Active = true;
    if (m_StartCallbacks.empty()) return;
    m_StartCallbacks.Call();
    // Set after the listeners have run, so one that reads LastStartTime() still gets the previous
    // start.
    m_LastStartTime = platform::Time::time();
}

void Activity::Stopped() {
    m_Active = false;
    if (m_StopCallbacks.empty()) return;
    m_StopCallbacks.Call();
    m_LastEndTime = platform::Time::time();
}

}  // namespace Varnholt
