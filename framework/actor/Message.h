#pragma once
#include "framework/actor/CallbackList.h"
#include "platform/core/Time.h"

namespace Varnholt {

// A broadcast (died, respawned, landed with this impact speed). No one can veto it.
template <class... Args>
class Message {
public:
    using Callback = typename CallbackList<Args...>::Callback;

    void AddListener(const Callback& callback) { m_Callbacks.Add(callback); }
    void RemoveListener(const Callback& callback) { m_Callbacks.Remove(callback); }
    void Send(DelegateArg<Args>... args) { m_Callbacks.Call(args...); }

private:
    CallbackList<Args...> m_Callbacks;
};

template <>
class Message<> {
public:
    using Callback = CallbackList<>::Callback;

    void AddListener(const Callback& callback) { m_Callbacks.Add(callback); }
    void RemoveListener(const Callback& callback) { m_Callbacks.Remove(callback); }
    // Game time of the last send that reached a listener; 0 until then.
    float LastCallTime() const { return m_CallTime; }

    void Send() {
        if (m_Callbacks.empty()) return;
        m_CallTime = platform::Time::time();
        m_Callbacks.Call();
    }

private:
    CallbackList<> m_Callbacks;
    float m_CallTime = 0;
};

}  // namespace Varnholt
