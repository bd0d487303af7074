#pragma once
#include "framework/actor/CallbackList.h"
#include "framework/actor/CallbackSlot.h"
#include "framework/actor/Delegate.h"
#include "platform/core/Time.h"

namespace Varnholt {

// The tryer of an attempt with arguments: decides with the arguments and performs the request.
template <class... Args>
using GenericTryerDelegate = Delegate<bool(Args...)>;

// A one-shot request (equip this item, drop that one, change health by this record). One tryer
// decides and performs it; listeners hear of every success. Attempt<> treats a missing tryer as
// consent, Attempt<T> and Attempt<T, V> as refusal.
template <class... Args>
class Attempt {
public:
    using Tryer = GenericTryerDelegate<Args...>;
    using Callback = typename CallbackList<Args...>::Callback;

    void SetTryer(const Tryer& tryer) { m_Tryer.Set(tryer); }
    void AddListener(const Callback& callback) { m_Listeners.Add(callback); }
    void RemoveListener(const Callback& callback) { m_Listeners.Remove(callback); }
    // Game time of the last success that had listeners; 0 until then.
    float LastExecutionTime() const { return m_LastExecutionTime; }

    bool Try(DelegateArg<Args>... args) {
        if (!m_Tryer || !m_Tryer.Call(args...)) return false;
        Succeeded(args...);
        return true;
    }

private:
    void Succeeded(DelegateArg<Args>... args) {
        if (m_Listeners.empty()) return;
        m_Listeners.Call(args...);
        m_LastExecutionTime = platform::Time::time();
    }

    CallbackSlot<bool(Args...)> m_Tryer;
    CallbackList<Args...> m_Listeners;
    float m_LastExecutionTime = 0;
};

template <>
class Attempt<> {
public:
    using Callback = CallbackList<>::Callback;

    void SetTryer(const TryerDelegate& tryer) { m_Tryer.Set(tryer); }
    void AddListener(const Callback& callback) { m_Listeners.Add(callback); }
    void RemoveListener(const Callback& callback) { m_Listeners.Remove(callback); }
    float LastExecutionTime() const { return m_LastExecutionTime; }

    bool Try() {
        if (m_Tryer && !m_Tryer.Call()) return false;
        if (m_Listeners.empty()) return true;
        m_Listeners.Call();
        m_LastExecutionTime = platform::Time::time();
        return true;
    }

private:
    CallbackSlot<bool()> m_Tryer;
    CallbackList<> m_Listeners;
    float m_LastExecutionTime = 0;
};

}  // namespace Varnholt
