/*
 * Turns "Component.field" texts into reads, writes and calls on a live object. Get, Set and Call
 * first split the text and, except for the GameObject members of Get and Set, look the component
 * up through FindTyped. Get and Set then try the transform's members, the declared fields by way
 * of FieldPath, and last the component's enabled flag, so an earlier match hides a later one.
 * Failures come back as false with a reason in `error`.
 */
#include "platform/data/ObjectInspector.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/CallArgumentJson.h"
#include "platform/data/FieldPath.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFieldWriter.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {

struct Member {
    std::string type;
    std::string field;
};

// Cuts at the first dot only, so the rest may itself be a path: "Board.Levels[0].Complete" gives
// type "Board" and field "Levels[0].Complete". Text without a dot, or with nothing on one side of
// it (".x", "Board."), is refused. `what` only words the message.
bool SplitMember(std::string_view text, Member& out, std::string& error, const char* what) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) {
        error = "expected Component." + std::string(what) + ", not '" + std::string(text) + "'";
        return false;
    }
    out = {std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
    return true;
}

Json Array(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Reads one value through the reflection reader, so console input is checked as scene input is.
template <class T>
bool ReadPlain(const Json& value, std::string_view field, T& out, std::string& error) {
    // The source is left empty because a bare value is read here with no component behind it; Set
    // fills it in for declared fields.
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
    reader.BeginValue(value, std::string(field));
    reader.Visit("", out);
    if (reader.failed()) error = reader.error();
    return !reader.failed();
}

// `value` is written only when the field is known; otherwise `error` is set and `value` stays as
// it was.
bool GetObjectMember(GameObject& object, const std::string& field, Json& value, std::string& error) {
    if (field == "name")
        value = object.name();
    else if (field == "tag")
        value = object.tag();
    else if (field == "layer")
        value = object.layer();
    else if (field == "active" || field == "activeSelf")
        value = object.activeSelf();
    else if (field == "activeInHierarchy")
        value = object.activeInHierarchy();
    else {
        error = "GameObject has no field '" + field + "'";
        return false;
    }
    return true;
}

// Each value is read into a local first, so one that can't be read leaves the object unchanged.
// "activeInHierarchy" can be read but not set here.
bool SetObjectMember(GameObject& object, const std::string& field, const Json& value, std::string& error) {
    if (field == "name" || field == "tag") {
        std::string text;
        if (!ReadPlain(value, field, text, error)) return false;
        field == "name" ? object.SetName(text) : object.SetTag(text);
    } else if (field == "layer") {
        int layer = 0;
        if (!ReadPlain(value, field, layer, error)) return false;
        // Both ends are allowed: 0 and 31 pass, -1 and 32 are refused before SetLayer sees them.
        if (layer < 0 || layer > 31) {
            error = "a layer is 0 to 31";
            return false;
        }
        object.SetLayer(layer);
    } else if (field == "active" || field == "activeSelf") {
        bool active = false;
        if (!ReadPlain(value, field, active, error)) return false;
        object.SetActive(active);
    } else {
        error = "GameObject has no settable field '" + field + "'";
        return false;
    }
    return true;
}

// False means only that the name is not handled here. No error is set, because Get goes on to the
// declared fields.
bool GetTransformMember(const Transform& t, const std::string& field, Json& value) {
    if (field == "position")
        value = Array(t.position());
    else if (field == "localPosition")
        value = Array(t.localPosition());
    else if (field == "rotation" || field == "eulerAngles")
        value = Array(t.eulerAngles());
    else if (field == "localRotation" || field == "localEulerAngles")
        value = Array(t.localEulerAngles());
    else if (field == "scale" || field == "localScale")
        value = Array(t.localScale());
    else if (field == "lossyScale")
        value = Array(t.lossyScale());
    else if (field == "forward")
        value = Array(t.forward());
    else
        return false;
    return true;
}

// 1: set, 0: not a transform member, -1: error.
int SetTransformMember(Transform& t, const std::string& field, const Json& value, std::string& error) {
    // The four rotation names share one branch, since they differ only in the setter they end at.
    const bool rotation = field == "rotation" || field == "eulerAngles" || field == "localRotation" ||
                          field == "localEulerAngles";
    if (rotation) {
        Quaternion q{1, 0, 0, 0};
        if (!ReadPlain(value, field, q, error)) return -1;
        // "localRotation" and "localEulerAngles" go to the local setter, "rotation" and
        // "eulerAngles" to the other one.
        field.starts_with("local") ? t.SetLocalRotation(q) : t.SetRotation(q);
        return 1;
    }
    // "lossyScale" and "forward" can be read but have no setter here, so they return 0 and Set
    // looks for a declared field of that name.
    if (field != "position" && field != "localPosition" && field != "scale" && field != "localScale")
        return 0;
    Vector3 v{0};
    if (!ReadPlain(value, field, v, error)) return -1;
    if (field == "position")
        t.SetPosition(v);
    else if (field == "localPosition")
        t.SetLocalPosition(v);
    else
        t.SetLocalScale(v);
    return 1;
}

// Tells a type that is not registered from one this object lacks, with a message for each. A
// nullptr result comes with `error` set, so callers just return false.
Component* FindTyped(GameObject& object, const std::string& type, std::string& error) {
    if (!TypeRegistry::Find(type)) {
        error = "unknown component type '" + type + "'";
        return nullptr;
    }
    Component* component = TypeRegistry::FindComponent(object, type);
    if (!component) error = "object '" + object.Path() + "' has no " + type + " component";
    return component;
}

}  // namespace

// "position", "rotation" and "scale" hold the local values here, whereas Get and Set take
// "Transform.position" and "Transform.rotation" through the non-local accessors. Compare a dumped
// position with "Transform.localPosition".
Json ObjectInspector::Dump(GameObject& object) {
    const Transform& t = object.transform();
    Json dump = {{"name", object.name()},
                 {"path", object.Path()},
                 {"active", object.activeSelf()},
                 {"activeInHierarchy", object.activeInHierarchy()},
                 {"tag", object.tag()},
                 {"layer", object.layer()},
                 {"position", Array(t.localPosition())},
                 {"rotation", Array(t.localEulerAngles())},
                 {"scale", Array(t.localScale())}};
    Json components = Json::array();
    for (const auto& component : object.components()) {
        // Components and children already marked for destruction are left out, although they are
        // still in the lists.
        if (component->destroyRequested()) continue;
        components.push_back({{"type", component->TypeName()},
                              {"enabled", component->enabled()},
                              {"fields", JsonFieldWriter::WriteComponent(*component)}});
    }
    dump["components"] = std::move(components);
    Json children = Json::array();
    // Children are listed by name only; the dump does not descend into them.
    for (const auto& child : object.children())
        if (!child->destroyRequested()) children.push_back(child->name());
    dump["children"] = std::move(children);
    return dump;
}

bool ObjectInspector::Get(GameObject& object, std::string_view text, Json& value, std::string& error) {
    Member member;
    if (!SplitMember(text, member, error, "field")) return false;
    if (member.type == "GameObject") return GetObjectMember(object, member.field, value, error);
    Component* component = FindTyped(object, member.type, error);
    if (!component) return false;
    // A transform member that isn't recognised falls through, so fields declared by a Transform or
    // its subclass stay reachable.
    if (auto* transform = dynamic_cast<Transform*>(component);
        transform && GetTransformMember(*transform, member.field, value))
        return true;
    JsonFieldWriter writer;
    // Kept apart from `error` until the enabled flag has been tried too; a successful read of
    // "enabled" then leaves no message behind.
    std::string problem;
    if (FieldPath::Apply(*component, member.field, writer, problem)) {
        value = writer.value();
        return true;
    }
    // Comes after the declared fields, so a component that declares its own "enabled" field shows
    // that one.
    if (member.field == "enabled") {
        value = component->enabled();
        return true;
    }
    error = problem;
    return false;
}

bool ObjectInspector::Set(GameObject& object, std::string_view text, const Json& value, std::string& error) {
    Member member;
    if (!SplitMember(text, member, error, "field")) return false;
    if (member.type == "GameObject") return SetObjectMember(object, member.field, value, error);
    Component* component = FindTyped(object, member.type, error);
    if (!component) return false;
    if (auto* transform = dynamic_cast<Transform*>(component)) {
        // Only 0 goes on to the declared fields. 1 returns true and -1 returns false with `error`
        // already filled in.
        const int done = SetTransformMember(*transform, member.field, value, error);
        if (done != 0) return done > 0;
    }
    // The object path and type tell the reader where the value belongs.
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{"", "", object.Path(), member.type});
    reader.BeginValue(value, member.field);
    std::string problem;
    if (FieldPath::Apply(*component, member.field, reader, problem)) {
        // Apply returning true means that the path was found; whether the value suited the field
        // is the reader's to say. Both must hold before the change counts.
        if (reader.failed()) {
            error = reader.error();
            return false;
        }
        // Runs as it does after cloning, so the component can bring state derived from its fields
        // up to date. The transform members and "enabled" return without it.
        component->OnAfterLoad();
        return true;
    }
    if (member.field == "enabled") {
        bool enabled = true;
        if (!ReadPlain(value, "enabled", enabled, error)) return false;
        component->SetEnabled(enabled);
        return true;
    }
    error = problem;
    return false;
}

// Only registered operations can be called, looked up under the type name given in the text.
// "GameObject" has no special case here as it has in Get and Set.
bool ObjectInspector::Call(GameObject& object, std::string_view text, const Json* argument,
                           std::string& error) {
    Member member;
    if (!SplitMember(text, member, error, "Method")) return false;
    Component* component = FindTyped(object, member.type, error);
    if (!component) return false;
    const TypeRegistry::MethodInfo* method = TypeRegistry::FindMethod(member.type, member.field);
    if (!method) {
        error = member.type + " has no registered operation '" + member.field + "'";
        return false;
    }
    CallArgument value;
    // Stands in for a missing argument as JSON null, so ReadCallArgument decides whether the
    // operation can do without one.
    const Json none;
    // The argument is converted to the kind the operation declares before the call, so a bad one
    // returns false and nothing has run.
    if (!ReadCallArgument(argument ? *argument : none, method->argument, ReferenceScope::World(), value,
                          error))
        return false;
    method->call(*component, value);
    return true;
}

}  // namespace platform
