#pragma once
#include <cmath>
#include <type_traits>
#include <utility>

#include "framework/actor/CallbackList.h"
#include "framework/actor/CallbackSlot.h"
#include "framework/actor/Delegate.h"
#include "platform/core/Math.h"

namespace Varnholt {

// Equality as Value<T> compares: exact, with a not-a-number float equal to itself, so that a value
// stuck at NaN does not report a change on every write.
template <class T>
bool ValueEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::is_same_v<T, platform::Vector2> || std::is_same_v<T, platform::Vector3>) {
        for (int i = 0; i < T::length(); ++i)
            if (!ValueEquals(a[i], b[i])) return false;
        return true;
    } else {
        return a == b;
    }
}

// An observable variable (health, grounded, velocity, move input...). It remembers the value held
// before the last write, may pass every write through a filter, and tells its change listeners
// about changes. A write that changes nothing allocates nothing and calls no one.
template <class T>
class Value {
public:
    // (previous value, written value) -> the value to store.
    using Filter = Delegate<T(T, T)>;
    using Callback = typename CallbackList<T>::Callback;

    Value() : m_CurrentValue{}, m_PreviousValue{} {}
    explicit Value(const T& initialValue) : m_CurrentValue(initialValue), m_PreviousValue(initialValue) {}
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    const T& Val() const { return m_CurrentValue; }
    const T& PrevVal() const { return m_PreviousValue; }
    const T& Get() const { return m_CurrentValue; }
    const T& GetPreviousValue() const { return m_PreviousValue; }
    bool Is(const T& value) const { return ValueEquals(m_CurrentValue, value); }

    void AddChangeListener(const Callback& callback) { m_Set.Add(callback); }
    void RemoveChangeListener(const Callback& callback) { m_Set.Remove(callback); }
    // Replaces any earlier filter.
    void SetFilter(const Filter& filter) { m_Filter.Set(filter); }

    void Set(const T& value) {
        Store(value);
        if (m_Set.empty() || ValueEquals(m_CurrentValue, m_PreviousValue)) return;
        Notify();
    }
    void SetAndForceUpdate(const T& value) {
        Store(value);
        if (!m_Set.empty()) Notify();
    }
    void SetAndDontUpdate(const T& value) { Store(value); }

private:
    // `value` may be this value's own previous or current value.
    void Store(const T& value) {
        if (m_Filter) {
            T written = value;
            m_PreviousValue = m_CurrentValue;
            m_CurrentValue = written;
            m_CurrentValue = m_Filter.Call(m_PreviousValue, written);
        } else if (&value == &m_PreviousValue) {
            std::swap(m_PreviousValue, m_CurrentValue);
        } else {
            m_PreviousValue = m_CurrentValue;
            m_CurrentValue = value;
        }
    }
    // Listeners get the value as it was stored, even if an earlier listener writes again.
    void Notify() {
        const T stored = m_CurrentValue;
        m_Set.Call(stored);
    }

    CallbackList<T> m_Set;
    CallbackSlot<T(T, T)> m_Filter;
    T m_CurrentValue;
    T m_PreviousValue;
};

}  // namespace Varnholt
