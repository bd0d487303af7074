#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class FieldVisitor;
}

namespace Varnholt {

// The untyped part of ForwardRef: a handle to a component checked against a registered type name.
class ForwardRefBase {
public:
    explicit ForwardRefBase(const char* typeName) : typeName_(typeName) {}

    const char* typeName() const { return typeName_; }
    platform::Component* component() const { return target_.get(); }
    explicit operator bool() const { return static_cast<bool>(target_); }
    bool operator==(const ForwardRefBase& other) const { return target_ == other.target_; }

    // Takes `component` if it is of the registered type (or null); false, changing nothing, if not.
    bool Assign(platform::Component* component);
    void Reset() { target_.reset(); }

private:
    const char* typeName_;
    platform::Ref<platform::Component> target_;
};

// A handle to a component whose class a later module defines (the player's camera, the entity's
// inventory, hit boxes). It is authored and checked by the registered type name, so that the actor
// needs only a declaration of the class; get() compiles wherever the class is complete.
template <class T>
class ForwardRef : public ForwardRefBase {
public:
    using ForwardRefBase::ForwardRefBase;

    T* get() const { return static_cast<T*>(component()); }
    T* operator->() const { return get(); }
};

// Authors a ForwardRef like any component reference (scene files, cloning, the console).
void VisitForwardRef(platform::FieldVisitor& visitor, std::string_view name, ForwardRefBase& ref);

template <class T>
void Field(platform::FieldVisitor& visitor, std::string_view name, ForwardRef<T>& ref) {
    VisitForwardRef(visitor, name, ref);
}

// Components of the registered type `typeName` on `root` and below it, depth first; objects that are
// inactive in the hierarchy (and all below them) only when `includeInactive`.
void CollectComponentsOfType(const platform::GameObject& root, std::string_view typeName,
                             bool includeInactive, std::vector<platform::Component*>& out);

}  // namespace Varnholt
