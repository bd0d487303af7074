#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>

#include "platform/core/Object.h"

namespace Varnholt {

// How a delegate passes an argument on: scalars and references as they are, class types by const
// reference (so a delegate may name a parameter type that is only declared here).
template <class A>
using DelegateArg = std::conditional_t<std::is_reference_v<A> || !std::is_class_v<A>, A, const A&>;

template <class Signature>
class Delegate;

// A callback with identity. Two delegates are equal when they call the same function on the same
// target object, so a listener is removed with a delegate made the same way as the one added.
// A delegate bound to a scene object (a component's member function, or a callable given an
// owner) names that object as its owner: listener lists drop it when the owner is destroyed.
// It holds a member function bound to an object, or a small trivially copyable callable (a free
// function, a lambda capturing a few pointers), inline: making, copying, comparing and calling a
// delegate never allocates. Lambdas are equal only to copies of themselves (same expression, same
// captures).
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    static constexpr std::size_t kStorageSize = 3 * sizeof(void*);

    Delegate() = default;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> &&
             std::is_invocable_r_v<R, const std::decay_t<F>&, DelegateArg<Args>...>) Delegate(F&& function) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_trivially_copyable_v<Stored> && std::is_trivially_destructible_v<Stored>,
                      "a delegate holds trivially copyable callables only (member functions, free "
                      "functions, lambdas capturing pointers or references)");
        static_assert(sizeof(Stored) <= kStorageSize && alignof(Stored) <= alignof(void*),
                      "callable too large for a delegate: capture fewer values");
        ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(function));
        invoke_ = &CallStored<Stored>;
    }

    // A member function of `target`; `method` may belong to a base of T.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(T* target, Method method)
        : Delegate(BoundMethod<T, Method>{target, method}) {
        if constexpr (std::is_base_of_v<platform::Object, std::remove_const_t<T>>)
            owner_ = const_cast<std::remove_const_t<T>*>(target);
    }

    // A callable that belongs to `owner` and dies with it (null: as if no owner were named).
    template <class F>
    requires(std::is_invocable_r_v<R, const std::decay_t<F>&, DelegateArg<Args>...>)
        Delegate(platform::Object* owner, F&& function)
        : Delegate(std::forward<F>(function)) {
        owner_ = owner;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    // The object this delegate is bound to, or null.
    platform::Object* owner() const { return owner_; }

    R operator()(DelegateArg<Args>... args) const { return invoke_(storage_, args...); }

    bool operator==(const Delegate& other) const {
        return invoke_ == other.invoke_ && owner_ == other.owner_ &&
               std::memcmp(storage_, other.storage_, kStorageSize) == 0;
    }

private:
    using Invoker = R (*)(const unsigned char*, DelegateArg<Args>...);

    template <class T, class Method>
    struct BoundMethod {
        T* target;
        Method method;
        R operator()(DelegateArg<Args>... args) const { return std::invoke(method, target, args...); }
    };

    template <class Stored>
    static R CallStored(const unsigned char* storage, DelegateArg<Args>... args) {
        return (*std::launder(reinterpret_cast<const Stored*>(storage)))(args...);
    }

    // Unused bytes stay zero, so equality can compare the whole buffer.
    alignas(void*) unsigned char storage_[kStorageSize] = {};
    Invoker invoke_ = nullptr;
    platform::Object* owner_ = nullptr;
};

// Decides whether something may happen, or performs it (true = allowed / done).
using TryerDelegate = Delegate<bool()>;

}  // namespace Varnholt
