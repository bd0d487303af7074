#pragma once
// Authored fields. A component declares its fields once, in order:
//
//   void Reflect(FieldVisitor& v) override {
//       Field(v, "GameCash", GameCash);
//       Field(v, "levels", levels);        // std::vector of records
//       Field(v, "target", target);        // Ref<GameObject> or Ref<SomeComponent>
//   }
//
// and every visitor (the scene reader and writer, cloning, the console, the inspector) walks that
// one declaration. Records (plain structs such as a job's task) declare `void Reflect(FieldVisitor&)`
// the same way; enums declare their names with HM_ENUM_NAMES.
//
// State that the component keeps while it plays (a task's Complete, a counter, a cached lookup) is
// declared as run time, so that the console and the inspector see it but scenes and clones do not:
//
//       Field(v, "Complete", Complete, FieldKind::RunTime);
//
// Work that depends on several fields, or must follow loading (clamping, derived values), goes in
// the component's OnAfterLoad, never inside Reflect.
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/data/AssetRef.h"
#include "platform/data/EventBinding.h"

namespace platform {

class FieldVisitor;

// A list field seen through its elements.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t size() const = 0;
    virtual void Resize(size_t size) = 0;
    // Visits element `index` as a field named "" (records visit their members).
    virtual void VisitElement(FieldVisitor& visitor, size_t index) = 0;
};

// A nested record seen through its fields.
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

// A reference to a component of a given type.
class ComponentRefAccess {
public:
    virtual ~ComponentRefAccess() = default;
    virtual Component* get() const = 0;
    // False when `component` is not of the field's type.
    virtual bool Set(Component* component) = 0;
    // Finds a component of the field's type on `object`.
    virtual Component* FindOn(const GameObject& object) const = 0;
    virtual const char* typeName() const = 0;
};

// Authored fields are written into scenes and copied by clones; run-time fields are not.
enum class FieldKind { Authored, RunTime };

struct EnumNames {
    std::span<const char* const> names;
    // When set, names[i] stands for values[i] instead of i; with `flags`, a value is any OR of them,
    // authored as one name or a list of names (["Storage", "Holster"]).
    std::span<const int> values = {};
    bool flags = false;
};

template <class E>
struct EnumTraits;  // specialised by HM_ENUM_NAMES

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // Whether this visitor sees run-time fields: the scene writer and the cloner do not.
    virtual bool VisitsRunTime() const { return true; }
    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vector2& value) = 0;
    virtual void Visit(std::string_view name, Vector3& value) = 0;
    virtual void Visit(std::string_view name, Vector4& value) = 0;
    // Written as Euler angles in degrees [x, y, z]; read from three numbers or a quaternion's four.
    virtual void Visit(std::string_view name, Quaternion& value) = 0;
    virtual void Visit(std::string_view name, Color& value) = 0;
    virtual void VisitEnum(std::string_view name, int& value, EnumNames names) = 0;
    virtual void VisitObject(std::string_view name, Ref<GameObject>& value) = 0;
    virtual void VisitComponent(std::string_view name, ComponentRefAccess& value) = 0;
    virtual void VisitAsset(std::string_view name, AssetRefBase& value) = 0;
    virtual void VisitEvent(std::string_view name, EventBinding& value) = 0;
    virtual void VisitList(std::string_view name, ListAccess& list) = 0;
    virtual void VisitRecord(std::string_view name, RecordAccess& record) = 0;
};

// ---- Field(): the one call components use ----------------------------------------------------

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumTraits<T>::names;
};

// An enum whose names carry explicit values (EnumTraits also has `values` and `flags`).
template <class T>
concept ValuedEnum = NamedEnum<T> && requires {
    EnumTraits<T>::values;
    EnumTraits<T>::flags;
};

template <class T>
concept ComponentType = std::derived_from<T, Component>;

template <class T>
concept AssetRef = std::derived_from<T, AssetRefBase>;

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value, FieldKind kind = FieldKind::Authored);

namespace detail {

inline bool Skips(const FieldVisitor& v, FieldKind kind) {
    return kind == FieldKind::RunTime && !v.VisitsRunTime();
}

template <class T>
class TypedComponentRef final : public ComponentRefAccess {
public:
    explicit TypedComponentRef(Ref<T>& ref) : ref_(ref) {}
    Component* get() const override { return ref_.get(); }
    bool Set(Component* component) override {
        if (!component) {
            ref_ = nullptr;
            return true;
        }
        T* typed = dynamic_cast<T*>(component);
        if (!typed) return false;
        ref_ = typed;
        return true;
    }
    Component* FindOn(const GameObject& object) const override;
    const char* typeName() const override { return T::kTypeName; }

private:
    Ref<T>& ref_;
};

template <class T>
class VectorList final : public ListAccess {
public:
    explicit VectorList(std::vector<T>& items) : items_(items) {}
    size_t size() const override { return items_.size(); }
    void Resize(size_t size) override { items_.resize(size); }
    void VisitElement(FieldVisitor& visitor, size_t index) override { Field(visitor, "", items_[index]); }

private:
    std::vector<T>& items_;
};

template <class T>
class MemberRecord final : public RecordAccess {
public:
    explicit MemberRecord(T& record) : record_(record) {}
    void VisitFields(FieldVisitor& visitor) override { record_.Reflect(visitor); }

private:
    T& record_;
};

template <class T>
Component* TypedComponentRef<T>::FindOn(const GameObject& object) const {
    return object.GetComponent<T>();
}

}  // namespace detail

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value, FieldKind kind) {
    if (detail::Skips(v, kind)) return;
    if constexpr (ValuedEnum<T>) {
        int raw = static_cast<int>(value);
        v.VisitEnum(name, raw, EnumNames{EnumTraits<T>::names, EnumTraits<T>::values, EnumTraits<T>::flags});
        value = static_cast<T>(raw);
    } else if constexpr (NamedEnum<T>) {
        int raw = static_cast<int>(value);
        v.VisitEnum(name, raw, EnumNames{EnumTraits<T>::names});
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
        v.VisitObject(name, value);
    } else if constexpr (AssetRef<T>) {
        v.VisitAsset(name, value);
    } else if constexpr (std::is_same_v<T, EventBinding>) {
        v.VisitEvent(name, value);
    } else if constexpr (Reflectable<T>) {
        detail::MemberRecord<T> record(value);
        v.VisitRecord(name, record);
    } else {
        v.Visit(name, value);
    }
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, Ref<T>& value,
           FieldKind kind = FieldKind::Authored) requires ComponentType<T> {
    if (detail::Skips(v, kind)) return;
    detail::TypedComponentRef<T> access(value);
    v.VisitComponent(name, access);
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, std::vector<T>& value, FieldKind kind = FieldKind::Authored) {
    if (detail::Skips(v, kind)) return;
    detail::VectorList<T> list(value);
    v.VisitList(name, list);
}

}  // namespace platform

// Names of an enum's values in order, for authored data ("Storage", "Holster", ...).
#define HM_ENUM_NAMES(Enum, ...)                                    \
    template <>                                                     \
    struct platform::EnumTraits<Enum> {                             \
        static constexpr const char* const names[] = {__VA_ARGS__}; \
    }
