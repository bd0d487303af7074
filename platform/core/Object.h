#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ListenerHost.h"

namespace platform {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed, so a
// handle never dangles.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of scene objects and components: identity and a life record for handles.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return instanceId_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    // True from the Destroy request until the object is gone at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // A list noting one registration this object owns (once per registration), and forgetting it
    // when the list removes or drops that registration or is itself destroyed. When this object is
    // destroyed every such list drops the object's registrations.
    void AddListenerHost(ListenerHost& host) { listenerHosts_.push_back(&host); }
    void RemoveListenerHost(ListenerHost& host);

protected:
    friend class Engine;
    // Empties every handle and drops this object's listener registrations; called before teardown
    // so no handle or callback sees a half-destroyed object.
    void ReleaseHandles();
    bool destroyRequested_ = false;

private:
    void DropListeners();

    uint64_t instanceId_;
    std::shared_ptr<ObjectLife> life_;
    std::vector<ListenerHost*> listenerHosts_;
};

// A handle to an object that reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? static_cast<const Object*>(target)->life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace platform
