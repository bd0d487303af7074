/*
 * Assigns, authors and collects components by registered type name, without needing their class
 * definitions. A field visitor reaches a handle through a short-lived adapter, which forwards to
 * the handle's own checked assignment, so authored and coded assignments pass the same type test.
 * The type registry supplies that test, and the hierarchy walk uses it too.
 */
#include "framework/actor/ForwardRef.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {

bool IsOfType(const platform::Component& component, std::string_view typeName) {
    const platform::TypeRegistry::TypeInfo* type = platform::TypeRegistry::Find(typeName);
    // A name that is not registered, or has no test, matches no component.
    return type && type->isA && type->isA(component);
}

// Holds the handle by reference and so must not outlive it; VisitForwardRef keeps it on the stack
// for a single visit.
class ForwardRefAccess final : public platform::ComponentRefAccess {
public:
    explicit ForwardRefAccess(ForwardRefBase& ref) : ref_(ref) {}
    platform::Component* get() const override { return ref_.component(); }
    bool Set(platform::Component* component) override { return ref_.Assign(component); }
    platform::Component* FindOn(const platform::GameObject& object) const override {
        return platform::TypeRegistry::FindComponent(object, ref_.typeName());
    }
    const char* typeName() const override { return ref_.typeName(); }

private:
    ForwardRefBase& ref_;
};

void Collect(const platform::GameObject& object, const platform::TypeRegistry::TypeInfo& type,
             bool includeInactive, std::vector<platform::Component*>& out) {
    // Ending here drops the whole branch, since nothing below an inactive object is active in the
    // hierarchy.
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (!component->destroyRequested() && type.isA(*component)) out.push_back(component.get());
    for (const auto& child : object.children()) Collect(*child, type, includeInactive, out);
}

}  // namespace

bool ForwardRefBase::Assign(platform::Component* component) {
    // Null skips the test, so a handle can be cleared even when its type name is unknown.
    // ForwardRef::get() casts without a check and relies on this refusal.
    if (component && !IsOfType(*component, typeName_)) return false;
    target_ = component;
    return true;
}

void VisitForwardRef(platform::FieldVisitor& visitor, std::string_view name, ForwardRefBase& ref) {
    ForwardRefAccess access(ref);
    visitor.VisitComponent(name, access);
}

void CollectComponentsOfType(const platform::GameObject& root, std::string_view typeName,
                             bool includeInactive, std::vector<platform::Component*>& out) {
    const platform::TypeRegistry::TypeInfo* type = platform::TypeRegistry::Find(typeName);
    if (!type || !type->isA) return;
    // Matches are appended; what `out` already holds stays.
    Collect(root, *type, includeInactive, out);
}

}  // namespace Varnholt
