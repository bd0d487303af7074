#pragma once
// Component types and their callable operations by name: scene files create components by type
// name, and event bindings and the console call operations as "Type.Method".
//
// Each component's .cpp registers it once at namespace scope:
//   namespace { const bool registered = platform::TypeRegistry::Add<LevelManager>()
//       .Method("EnemyDeathEvent", &LevelManager::EnemyDeathEvent)
//       .Method("OnObjectDestroyEvent", &LevelManager::OnObjectDestroyEvent)
//       .done(); }
// An abstract component is registered with AddAbstract<T>() so its methods can be bound.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/data/CallArgument.h"

namespace platform {

class TypeRegistry {
public:
    struct MethodInfo {
        std::string name;
        CallArgument::Kind argument = CallArgument::Kind::None;
        std::function<void(Component&, const CallArgument&)> call;
    };
    struct TypeInfo {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
        std::function<bool(const Component&)> isA;
        // For Transform and its subtypes: makes the object's transform one of this type and returns
        // it, since an object has exactly one transform.
        std::function<Component*(GameObject&)> installTransform;
        std::vector<MethodInfo> methods;
    };

    template <class T>
    class Builder {
    public:
        explicit Builder(TypeInfo& info) : info_(info) {}
        Builder& Method(const char* name, void (T::*method)());
        template <class A>
        Builder& Method(const char* name, void (T::*method)(A));
        bool done() const { return true; }

    private:
        TypeInfo& info_;
    };

    template <class T>
    static Builder<T> Add();
    template <class T>
    static Builder<T> AddAbstract();

    static std::unique_ptr<Component> Create(std::string_view typeName);
    static const TypeInfo* Find(std::string_view typeName);
    // Looks in the type, then in every registered type the component also is (its bases).
    static const MethodInfo* FindMethod(std::string_view typeName, std::string_view method);
    // The first component on `object` that is of the registered type `typeName`.
    static Component* FindComponent(const GameObject& object, std::string_view typeName);
    static std::vector<std::string> TypeNames();

private:
    static std::map<std::string, TypeInfo, std::less<>>& types();
    static TypeInfo& Entry(const char* name);
};

template <class A>
constexpr CallArgument::Kind ArgumentKindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>)
        return CallArgument::Kind::Int;
    else if constexpr (std::is_same_v<Plain, float>)
        return CallArgument::Kind::Float;
    else if constexpr (std::is_same_v<Plain, bool>)
        return CallArgument::Kind::Bool;
    else if constexpr (std::is_same_v<Plain, std::string>)
        return CallArgument::Kind::String;
    else if constexpr (std::is_same_v<Plain, GameObject*>)
        return CallArgument::Kind::Object;
    else
        static_assert(sizeof(A) == 0, "bindable arguments: int, float, bool, std::string, GameObject*");
}

template <class A>
decltype(auto) ArgumentValue(const CallArgument& argument) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>)
        return argument.intValue;
    else if constexpr (std::is_same_v<Plain, float>)
        return argument.floatValue;
    else if constexpr (std::is_same_v<Plain, bool>)
        return argument.boolValue;
    else if constexpr (std::is_same_v<Plain, std::string>)
        return (argument.stringValue);
    else
        return argument.objectValue.get();
}

template <class T>
TypeRegistry::Builder<T> TypeRegistry::Add() {
    TypeInfo& info = Entry(T::kTypeName);
    info.create = [] { return std::make_unique<T>(); };
    info.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (std::is_base_of_v<Transform, T>) {
        info.installTransform = [](GameObject& object) -> Component* {
            if (typeid(object.transform()) == typeid(T)) return &object.transform();
            return object.ReplaceTransform<T>();
        };
    }
    return Builder<T>(info);
}

template <class T>
TypeRegistry::Builder<T> TypeRegistry::AddAbstract() {
    TypeInfo& info = Entry(T::kTypeName);
    info.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return Builder<T>(info);
}

template <class T>
TypeRegistry::Builder<T>& TypeRegistry::Builder<T>::Method(const char* name, void (T::*method)()) {
    info_.methods.push_back({name, CallArgument::Kind::None, [method](Component& c, const CallArgument&) {
                                 (static_cast<T&>(c).*method)();
                             }});
    return *this;
}

template <class T>
template <class A>
TypeRegistry::Builder<T>& TypeRegistry::Builder<T>::Method(const char* name, void (T::*method)(A)) {
    info_.methods.push_back({name, ArgumentKindOf<A>(), [method](Component& c, const CallArgument& argument) {
                                 (static_cast<T&>(c).*method)(ArgumentValue<A>(argument));
                             }});
    return *this;
}

}  // namespace platform
