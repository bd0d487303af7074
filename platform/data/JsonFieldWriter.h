#pragma once
// Writes declared fields as JSON, in the form the scene files use (the console's get and dump,
// the inspector). References are written as paths from the scene root.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/FieldVisitor.h"
#include "platform/data/Json.h"

namespace platform {

class JsonFieldWriter final : public FieldVisitor {
public:
    // Every declared field, run-time ones included (the console and the inspector).
    static Json WriteComponent(Component& component);
    static Json WriteRecord(RecordAccess& record);
    // The authored fields only: what a scene file keeps.
    static Json WriteAuthored(Component& component);
    // The value of the field that is visited with the name "" (the console's FieldPath target).
    JsonFieldWriter();
    ~JsonFieldWriter() override;
    const Json& value() const { return *root_; }

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, Vector2& value) override;
    void Visit(std::string_view name, Vector3& value) override;
    void Visit(std::string_view name, Vector4& value) override;
    void Visit(std::string_view name, Quaternion& value) override;
    void Visit(std::string_view name, Color& value) override;
    void VisitEnum(std::string_view name, int& value, EnumNames names) override;
    void VisitObject(std::string_view name, Ref<GameObject>& value) override;
    void VisitComponent(std::string_view name, ComponentRefAccess& value) override;
    void VisitAsset(std::string_view name, AssetRefBase& value) override;
    void VisitEvent(std::string_view name, EventBinding& value) override;
    void VisitList(std::string_view name, ListAccess& list) override;
    void VisitRecord(std::string_view name, RecordAccess& record) override;
    bool VisitsRunTime() const override { return !authoredOnly_; }

private:
    explicit JsonFieldWriter(Json& object);
    void Put(std::string_view name, Json&& value);

    Json* root_;
    std::vector<Json*> stack_;  // the object or list being filled
    std::unique_ptr<Json> owned_;
    bool authoredOnly_ = false;
};

}  // namespace platform
