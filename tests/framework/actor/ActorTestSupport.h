#pragma once
// Helpers for the actor tests: authoring private fields through their Reflect declaration, as a
// scene file would.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace actor_test {

// Sets the authored field `name` of a component to `value` (int, float or string fields).
template <class V>
class FieldSetter final : public platform::FieldVisitor {
public:
    FieldSetter(std::string_view name, V value) : name_(name), value_(std::move(value)) {}
    bool found = false;

    void Visit(std::string_view name, bool& value) override { Put(name, value); }
    void Visit(std::string_view name, int& value) override { Put(name, value); }
    void Visit(std::string_view name, float& value) override { Put(name, value); }
    void Visit(std::string_view name, std::string& value) override { Put(name, value); }
    void Visit(std::string_view, platform::Vector2&) override {}
    void Visit(std::string_view, platform::Vector3&) override {}
    void Visit(std::string_view, platform::Vector4&) override {}
    void Visit(std::string_view, platform::Quaternion&) override {}
    void Visit(std::string_view, platform::Color&) override {}
    void VisitEnum(std::string_view, int&, platform::EnumNames) override {}
    void VisitObject(std::string_view, platform::Ref<platform::GameObject>&) override {}
    void VisitComponent(std::string_view name, platform::ComponentRefAccess& value) override {
        if constexpr (std::is_same_v<V, platform::Component*>) {
            if (name == name_) found = value.Set(value_);
        }
    }
    void VisitAsset(std::string_view, platform::AssetRefBase&) override {}
    void VisitEvent(std::string_view, platform::EventBinding&) override {}
    // A list of strings fills a list of records by their one string field.
    void VisitList(std::string_view name, platform::ListAccess& list) override {
        if constexpr (std::is_same_v<V, std::vector<std::string>>) {
            if (name != name_) return;
            list.Resize(value_.size());
            for (size_t i = 0; i < value_.size(); ++i) {
                FieldSetter<std::string> element({}, value_[i]);
                element.anyName = true;
                list.VisitElement(element, i);
            }
            found = true;
        }
    }
    void VisitRecord(std::string_view, platform::RecordAccess& record) override {
        if (anyName) record.VisitFields(*this);
    }
    // Sets the first field of the value's type, whatever its name (record elements).
    bool anyName = false;

private:
    template <class F>
    void Put(std::string_view name, F& field) {
        if constexpr (std::is_same_v<F, V>) {
            if (name != name_ && !anyName) return;
            if (anyName && found) return;
            field = value_;
            found = true;
        }
    }
    std::string_view name_;
    V value_;
};

// True when the component declares an authored field `name` and took `value`.
template <class V>
bool SetField(platform::Component& component, std::string_view name, V value) {
    FieldSetter<V> setter(name, std::move(value));
    component.Reflect(setter);
    return setter.found;
}

}  // namespace actor_test
