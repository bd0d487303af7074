#pragma once
// Reads authored values from JSON into declared fields: scene and prefab components, data assets,
// and the console's `set`. The first problem stops the read and is kept as one message that names
// the file, the JSON location, the object and the field.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldVisitor.h"
#include "platform/data/Json.h"

namespace platform {

class ReferenceScope;

// Where the values come from, for messages.
struct FieldSource {
    std::string file;        // below the assets folder, "scenes/Hollowmere.json"; empty for console input
    std::string location;    // JSON pointer of the fields object, "/objects/0/components/1/fields"
    std::string objectPath;  // "Hollowmere/Door"
    std::string owner;       // the component or asset type, "Door"
};

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const ReferenceScope& scope, FieldSource source);

    // Reads the members of `fields` (a JSON object) into the component's fields. A member that
    // names no field is an error; fields without a member keep their values.
    bool ReadComponent(Component& component, const Json& fields);
    bool ReadRecord(RecordAccess& record, const Json& fields);
    // Points the reader at one value: the next field visited with the name "" receives it (the
    // console reaches that field through a FieldPath).
    void BeginValue(const Json& value, std::string fieldPath);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Formats a message about the current place, as the reader's own errors are.
    std::string Describe(std::string_view fieldPath, std::string_view location, std::string_view what) const;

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

private:
    struct Frame {
        const Json* members = nullptr;  // the record being read, or null for a single value
        const Json* value = nullptr;    // the value for the field named ""
        std::string location;
        std::string fieldPath;
        std::vector<std::string_view> seen;
    };
    struct Found {
        const Json* value = nullptr;
        std::string location;
        std::string fieldPath;
        explicit operator bool() const { return value != nullptr; }
    };

    Found Take(std::string_view name);
    void Fail(const Found& at, std::string_view what);
    void FailUnknownMembers(const Frame& frame);
    template <int N>
    bool ReadFloats(const Found& at, float* out, const char* what);
    bool ReadCalls(const Found& at, std::vector<EventBinding::Call>& calls);

    const ReferenceScope& scope_;
    FieldSource source_;
    std::vector<Frame> frames_;
    std::string error_;
};

}  // namespace platform
