#pragma once
// Components and their lifecycle.
//
// Order of calls for one component:
//   Awake      once, when the component first becomes part of an active hierarchy (at once for an
//              object that is active, on its first activation for one authored inactive).
//   OnEnable   each time it becomes enabled and active in the hierarchy (right after Awake).
//   Start      once, before its first Update: at the start of the next frame, or before the update
//              phase of the current frame when it was enabled during the fixed steps.
//   FixedUpdate, Update, LateUpdate   each frame while enabled and active, never before Start.
//   OnDisable  each time it stops being enabled and active, and before OnDestroy.
//   OnDestroy  once, when it is destroyed, if it was ever awoken.
//
// Rules within a frame:
//   - Components enabled during a phase are first called in the next frame's phases.
//   - Components disabled or marked for destruction are not called again, even later in the same
//     phase.
//   - Destroy marks the object and tears it down at the end of the frame (OnDisable, OnDestroy,
//     routines and delayed calls stopped); handles read empty from then on.
//   - Activation runs parent before children, components in the order they were added.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

// Declares a component type's name, used by the registry, scene files and the console.
#define HM_COMPONENT(Type)                          \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;
class FieldVisitor;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle callbacks: override what the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Authored fields; the one declaration that loading, cloning and the console share.
    virtual void Reflect(FieldVisitor&) {}
    // Runs once after the fields were read from a scene or prefab or copied into a clone (before
    // Awake), and after the console or the inspector set one: the place for work that depends on
    // several fields, such as keeping them consistent.
    virtual void OnAfterLoad() {}
    static constexpr const char* kTypeName = "Component";
    virtual const char* TypeName() const { return kTypeName; }

    // Timed routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls in game time. A member function identifies the call for cancelling.
    template <class T>
    void Invoke(void (T::*method)(), float delay);
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate);
    template <class T>
    void CancelInvoke(void (T::*method)());
    template <class T>
    bool IsInvoking(void (T::*method)()) const;
    void CancelInvoke();  // all of this component's delayed calls
    void InvokeCall(std::string key, std::function<void()> call, float delay, float rate = -1);
    void CancelInvoke(const std::string& key);
    bool IsInvoking(const std::string& key) const;

    enum Phase : uint8_t { kFixed = 0, kUpdate = 1, kLate = 2, kPhaseCount = 3 };

private:
    friend class GameObject;
    friend class Engine;

    template <class T>
    static std::string MethodKey(void (T::*method)());

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool startPending_ = false;
    bool destroyed_ = false;    // OnDestroy called
    uint8_t unusedPhases_ = 0;  // phases whose callback is the empty default
    int32_t phaseSlot_[kPhaseCount] = {-1, -1, -1};
};

}  // namespace platform

// GameObject's templates need Component complete; Component's lookups need GameObject.
#include "platform/core/GameObject.h"

namespace platform {

template <class T>
std::string Component::MethodKey(void (T::*method)()) {
    std::string key(sizeof(method) + 1, '\0');
    key[0] = '#';  // keeps method keys apart from names
    std::memcpy(key.data() + 1, &method, sizeof(method));
    return key;
}

template <class T>
void Component::Invoke(void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    InvokeCall(
        MethodKey(method), [self, method] { (self->*method)(); }, delay);
}
template <class T>
void Component::InvokeRepeating(void (T::*method)(), float delay, float rate) {
    T* self = static_cast<T*>(this);
    InvokeCall(
        MethodKey(method), [self, method] { (self->*method)(); }, delay, rate);
}
template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    CancelInvoke(MethodKey(method));
}
template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
    return IsInvoking(MethodKey(method));
}

}  // namespace platform
