#pragma once
#include "framework/actor/CallbackList.h"
#include "framework/actor/CallbackSlot.h"
#include "framework/actor/Delegate.h"

namespace Varnholt {

// A state of an actor that is on or off (running, aiming, paused...). A start or a stop is asked of
// one approver per direction; listeners hear of every start and stop. The state flag changes before
// the listeners run, so a listener reading Active() sees the new state.
class Activity {
public:
    using Callback = CallbackList<>::Callback;

    bool Active() const { return m_Active; }
    // Game time of the last start / stop that had listeners; 0 until then.
    float LastStartTime() const { return m_LastStartTime; }
    float LastEndTime() const { return m_LastEndTime; }

    void SetStartTryer(const TryerDelegate& tryer) {
        m_StartTryers.Set(tryer);
        if (tryer) m_WarnedNoStartTryer = false;
    }
    void SetStopTryer(const TryerDelegate& tryer) { m_StopTryers.Set(tryer); }
    void AddStartListener(const Callback& callback) { m_StartCallbacks.Add(callback); }
    void RemoveStartListener(const Callback& callback) { m_StartCallbacks.Remove(callback); }
    void AddStopListener(const Callback& callback) { m_StopCallbacks.Add(callback); }
    void RemoveStopListener(const Callback& callback) { m_StopCallbacks.Remove(callback); }

    // Starts if the start approver allows it. An active activity is only started again with
    // `bypassState`. Without a start approver nothing starts, and a warning says so, once until a
    // start approver is set again (a held button asks every frame).
    bool TryStart(bool bypassState = false);
    // Stops if the stop approver allows it; without a stop approver only ForceStop stops it.
    bool TryStop();
    void ForceStart();
    void ForceStop();
    bool CallStartApprovers() const;
    bool CallStopApprovers() const;

private:
    void Started();
    void Stopped();

    float m_LastStartTime = 0;
    float m_LastEndTime = 0;
    CallbackSlot<bool()> m_StartTryers;
    CallbackSlot<bool()> m_StopTryers;
    CallbackList<> m_StartCallbacks;
    CallbackList<> m_StopCallbacks;
    bool m_Active = false;
    bool m_WarnedNoStartTryer = false;
};

}  // namespace Varnholt
