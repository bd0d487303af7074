#pragma once
// The inspector's walk over a component's authored fields: the one Reflect declaration, drawn as
// widgets that edit the live values. Rotations show as Euler degrees, enums by name, references to
// objects and components as object paths (typed paths are looked up on Enter), assets as their
// paths, event bindings as their calls, lists with their size and records as groups.
#include <string>
#include <string_view>

#include "platform/data/FieldVisitor.h"

namespace app {

class DevWidgets;

class DevFieldEditor final : public platform::FieldVisitor {
public:
    // Lists do not grow past this from the inspector (a mistyped size would hang the frame).
    static constexpr int kMaxListSize = 4096;

    explicit DevFieldEditor(DevWidgets& widgets) : widgets_(widgets) {}

    // Draws `component`'s fields; true when any of them was changed.
    bool Edit(platform::Component& component);
    bool changed() const { return changed_; }

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, platform::Vector2& value) override;
    void Visit(std::string_view name, platform::Vector3& value) override;
    void Visit(std::string_view name, platform::Vector4& value) override;
    void Visit(std::string_view name, platform::Quaternion& value) override;
    void Visit(std::string_view name, platform::Color& value) override;
    void VisitEnum(std::string_view name, int& value, platform::EnumNames names) override;
    void VisitObject(std::string_view name, platform::Ref<platform::GameObject>& value) override;
    void VisitComponent(std::string_view name, platform::ComponentRefAccess& value) override;
    void VisitAsset(std::string_view name, platform::AssetRefBase& value) override;
    void VisitEvent(std::string_view name, platform::EventBinding& value) override;
    void VisitList(std::string_view name, platform::ListAccess& list) override;
    void VisitRecord(std::string_view name, platform::RecordAccess& record) override;

    // The text a reference to `object` shows: its path from the scene root, empty for none.
    static std::string PathOf(const platform::GameObject* object);

private:
    // List elements come with an empty name; they show as their index.
    std::string_view Label(std::string_view name) const { return name.empty() ? elementLabel_ : name; }
    bool Mark(bool edited) {
        changed_ = changed_ || edited;
        return edited;
    }

    DevWidgets& widgets_;
    std::string elementLabel_;
    bool changed_ = false;
};

}  // namespace app
