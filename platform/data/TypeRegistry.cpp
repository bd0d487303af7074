/*
 * Keeps a map from type name to the functions that create, recognise and call a component type.
 * Registration adds an entry through Entry and fills it through a Builder; lookups go through
 * Find. Method lookup also covers base types, which it discovers by testing a created component
 * against the other entries and remembers in a cache that each registration clears.
 */
#include "platform/data/TypeRegistry.h"

#include "platform/core/GameObject.h"

namespace platform {

// A function-local static exists on first use, so registrations in other files' static
// initialisers work in whatever order they run. Map nodes don't move, so a Builder's reference
// survives later insertions.
std::map<std::string, TypeRegistry::TypeInfo, std::less<>>& TypeRegistry::types() {
    static std::map<std::string, TypeInfo, std::less<>> registered;
    return registered;
}

namespace {
// Inherited operations found by probing, by "Type.Method"; registration empties it.
std::map<std::string, const TypeRegistry::MethodInfo*, std::less<>>& InheritedMethods() {
    static std::map<std::string, const TypeRegistry::MethodInfo*, std::less<>> found;
    return found;
}
}  // namespace

TypeRegistry::TypeInfo& TypeRegistry::Entry(const char* name) {
    InheritedMethods().clear();
    TypeInfo& info = types()[name];
    info.name = name;
    return info;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view typeName) {
    const TypeInfo* info = Find(typeName);
    return info && info->create ? info->create() : nullptr;
}

const TypeRegistry::TypeInfo* TypeRegistry::Find(std::string_view typeName) {
    auto it = types().find(typeName);
    return it == types().end() ? nullptr : &it->second;
}

const TypeRegistry::MethodInfo* TypeRegistry::FindMethod(std::string_view typeName, std::string_view method) {
    const TypeInfo* info = Find(typeName);
    if (!info) return nullptr;
    for (const MethodInfo& m : info->methods)
        if (m.name == method) return &m;
    // Inherited operations: any registered type that a component of `typeName` also is.
    if (!info->create) return nullptr;
    std::string key = std::string(typeName) + "." + std::string(method);
    auto& cache = InheritedMethods();
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    const MethodInfo* inherited = nullptr;
    // isA tests an instance, so one is created just for this search.
    const std::unique_ptr<Component> probe = info->create();
    // The map runs in name order and the first match is kept: if bases A and B both offer the
    // method, A's is returned.
    for (const auto& [name, other] : types()) {
        if (&other == info || !other.isA || !other.isA(*probe)) continue;
        for (const MethodInfo& m : other.methods)
            if (m.name == method && !inherited) inherited = &m;
    }
    // A miss is stored as null too, so repeating a failed lookup creates no further component.
    cache.emplace(std::move(key), inherited);
    return inherited;
}

Component* TypeRegistry::FindComponent(const GameObject& object, std::string_view typeName) {
    const TypeInfo* info = Find(typeName);
    if (!info || !info->isA) return nullptr;
    for (const auto& component : object.components())
        if (!component->destroyRequested() && info->isA(*component)) return component.get();
    return nullptr;
}

std::vector<std::string> TypeRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, info] : types()) names.push_back(name);
    return names;
}

}  // namespace platform

namespace {
// Every object has one; scene files may name it to give it fields (a RectTransform does).
const bool transformRegistered = platform::TypeRegistry::Add<platform::Transform>().done();
}  // namespace
