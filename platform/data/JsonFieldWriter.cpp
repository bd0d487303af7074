/*
 * Builds JSON from declared fields, the counterpart of JsonFieldReader. Each visit converts one
 * field and passes it to Put, which stores it in the container on top of stack_. Lists and records
 * push a local container, let their contents fill it, pop it and then Put it into the parent. The
 * static functions fill an object of their own, while a default-constructed writer owns its result
 * and hands it out through value().
 */
#include "platform/data/JsonFieldWriter.h"

#include <nlohmann/json.hpp>

#include "platform/data/CallArgumentJson.h"

namespace platform {

namespace {

// An empty reference becomes null rather than an object with an empty path.
Json ObjectReference(const GameObject* object) {
    return object ? Json{{"path", object->Path()}} : Json(nullptr);
}

}  // namespace

// The result starts as null and is replaced by the field visited with the name "".
JsonFieldWriter::JsonFieldWriter() : owned_(std::make_unique<Json>()) {
    root_ = owned_.get();
    stack_.push_back(root_);
}

// Defined here because destroying owned_ needs the complete Json type, which the header only
// forward-declares.
JsonFieldWriter::~JsonFieldWriter() = default;

// Borrows the caller's object, which must outlive the writer; owned_ stays empty.
JsonFieldWriter::JsonFieldWriter(Json& object) : root_(&object) {
    stack_.push_back(root_);
}

Json JsonFieldWriter::WriteComponent(Component& component) {
    Json fields = Json::object();
    JsonFieldWriter writer(fields);
    component.Reflect(writer);
    return fields;
}

Json JsonFieldWriter::WriteAuthored(Component& component) {
    Json fields = Json::object();
    JsonFieldWriter writer(fields);
    // Must be set before Reflect, since VisitsRunTime() answers from it during the visits.
    writer.authoredOnly_ = true;
    component.Reflect(writer);
    return fields;
}

Json JsonFieldWriter::WriteRecord(RecordAccess& record) {
    Json fields = Json::object();
    JsonFieldWriter writer(fields);
    record.VisitFields(writer);
    return fields;
}

// A named value becomes a member of the current object. An unnamed one is appended when the target
// is a list, and otherwise replaces the target, as for a single value.
void JsonFieldWriter::Put(std::string_view name, Json&& value) {
    Json& target = *stack_.back();
    if (name.empty()) {
        if (target.is_array())
            target.push_back(std::move(value));
        else
            target = std::move(value);
    } else {
        target[std::string(name)] = std::move(value);
    }
}

void JsonFieldWriter::Visit(std::string_view name, bool& v) {
    Put(name, Json(v));
}
void JsonFieldWriter::Visit(std::string_view name, int& v) {
    Put(name, Json(v));
}
void JsonFieldWriter::Visit(std::string_view name, float& v) {
    Put(name, Json(v));
}
void JsonFieldWriter::Visit(std::string_view name, std::string& v) {
    Put(name, Json(v));
}
void JsonFieldWriter::Visit(std::string_view name, Vector2& v) {
    Put(name, Json::array({v.x, v.y}));
}
void JsonFieldWriter::Visit(std::string_view name, Vector3& v) {
    Put(name, Json::array({v.x, v.y, v.z}));
}
void JsonFieldWriter::Visit(std::string_view name, Vector4& v) {
    Put(name, Json::array({v.x, v.y, v.z, v.w}));
}

// Written as three angles, the form the reader passes to math::Euler, so the numbers may differ
// from those authored for the same rotation.
void JsonFieldWriter::Visit(std::string_view name, Quaternion& q) {
    const Vector3 e = math::EulerAngles(q);
    Put(name, Json::array({e.x, e.y, e.z}));
}

void JsonFieldWriter::Visit(std::string_view name, Color& c) {
    Put(name, Json::array({c.r, c.g, c.b, c.a}));
}

namespace {

// A flag set as the name of its exact value, else as the list of the names of its bits.
Json FlagsJson(int value, const EnumNames& names) {
    // An exact match comes first, so a named combination or a named zero wins: with A=1, B=2 and
    // AB=3, the value 3 gives "AB". Flag sets must supply values, as they are indexed by name
    // position.
    for (size_t i = 0; i < names.names.size(); ++i)
        if (names.values[i] == value) return Json(names.names[i]);
    Json list = Json::array();
    int covered = 0;
    for (size_t i = 0; i < names.names.size(); ++i) {
        // A zero value would match any set, so it is skipped.
        if (names.values[i] == 0 || (value & names.values[i]) != names.values[i]) continue;
        list.push_back(names.names[i]);
        covered |= names.values[i];
    }
    // Bits without a name would be lost in a list: with 1 and 2 named, 5 covers only 1, so the
    // plain number 5 is written. Zero without a name gives an empty list.
    return covered == value ? list : Json(value);
}

}  // namespace

void JsonFieldWriter::VisitEnum(std::string_view name, int& value, EnumNames names) {
    if (names.flags) return Put(name, FlagsJson(value, names));
    // Explicit values are searched; without them the value itself is the index. A value that has
    // no name is written as a number.
    if (!names.values.empty()) {
        for (size_t i = 0; i < names.names.size(); ++i)
            if (names.values[i] == value) return Put(name, Json(names.names[i]));
        return Put(name, Json(value));
    }
    if (value >= 0 && static_cast<size_t>(value) < names.names.size())
        Put(name, Json(names.names[static_cast<size_t>(value)]));
    else
        Put(name, Json(value));
}

void JsonFieldWriter::VisitObject(std::string_view name, Ref<GameObject>& value) {
    Put(name, ObjectReference(value.get()));
}

// Only the owning object's path is written; the field's declared type identifies the component.
void JsonFieldWriter::VisitComponent(std::string_view name, ComponentRefAccess& value) {
    const Component* component = value.get();
    Put(name, ObjectReference(component ? &component->gameObject() : nullptr));
}

void JsonFieldWriter::VisitAsset(std::string_view name, AssetRefBase& value) {
    Put(name, value.empty() ? Json(nullptr) : Json(value.path()));
}

void JsonFieldWriter::VisitEvent(std::string_view name, EventBinding& value) {
    Json calls = Json::array();
    for (const EventBinding::Call& call : value.calls()) {
        Json entry = {{"target", ObjectReference(call.target.get())}, {"method", call.method}};
        // Left out when there is none, matching the reader, where this member is optional.
        if (call.argument.kind != CallArgument::Kind::None)
            entry["argument"] = WriteCallArgument(call.argument);
        calls.push_back(std::move(entry));
    }
    Put(name, std::move(calls));
}

void JsonFieldWriter::VisitList(std::string_view name, ListAccess& list) {
    Json items = Json::array();
    stack_.push_back(&items);
    for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i);
    // Popped before Put, which would otherwise store the list into itself instead of its parent.
    // VisitRecord keeps the same order.
    stack_.pop_back();
    Put(name, std::move(items));
}

void JsonFieldWriter::VisitRecord(std::string_view name, RecordAccess& record) {
    Json fields = Json::object();
    stack_.push_back(&fields);
    record.VisitFields(*this);
    stack_.pop_back();
    Put(name, std::move(fields));
}

}  // namespace platform
