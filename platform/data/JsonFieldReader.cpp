/*
 * Fills declared fields from JSON by acting as the visitor their owner reflects itself to. The top
 * of frames_ says where names are looked up; Take turns a name into a value with its location and
 * field path, and the visit for that type checks the value before assigning it. Lists and records
 * push a frame, visit their contents and pop it again. The first error sticks: from then on Take
 * finds nothing, so the remaining visits do nothing, while fields assigned earlier keep their new
 * values.
 */
#include "platform/data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/data/AssetDatabase.h"
#include "platform/data/CallArgumentJson.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {

// Escapes a member name for use in a JSON pointer, where '/' separates steps: "a/b~c" becomes
// "a~1b~0c". Working one character at a time keeps the '~' of an inserted "~1" from being escaped
// again.
std::string PointerToken(std::string_view name) {
    std::string token;
    for (char c : name) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}

// Names a value's kind for the "found ..." part of messages. The default covers signed and
// unsigned integers.
const char* KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "a whole number";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out) {
    // The two lengths leave an even number of digits after '#', so text[i + 1] below stays inside
    // the string. "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha left at 1. The output
    // is written only when each digit was valid.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// The scope is kept by reference and must outlive the reader.
JsonFieldReader::JsonFieldReader(const ReferenceScope& scope, FieldSource source)
    : scope_(scope), source_(std::move(source)) {}

// Nothing clears error_, so a reader that has failed refuses further reads; use a new one.
bool JsonFieldReader::ReadComponent(Component& component, const Json& fields) {
    if (failed()) return false;
    if (!fields.is_object()) {
        Fail({&fields, source_.location, ""},
             std::string("expected an object of fields, found ") + KindOf(fields));
        return false;
    }
    // The frame points into the caller's JSON, which must stay alive and unchanged until the frame
    // is popped.
    frames_.push_back(Frame{&fields, nullptr, source_.location, "", {}});
    component.Reflect(*this);
    // Has to follow Reflect, because the visits are what record the members that belong to a
    // field.
    if (!failed()) FailUnknownMembers(frames_.back());
    frames_.pop_back();
    return !failed();
}

bool JsonFieldReader::ReadRecord(RecordAccess& record, const Json& fields) {
    if (failed()) return false;
    if (!fields.is_object()) {
        Fail({&fields, source_.location, ""},
             std::string("expected an object of fields, found ") + KindOf(fields));
        return false;
    }
    frames_.push_back(Frame{&fields, nullptr, source_.location, "", {}});
    record.VisitFields(*this);
    if (!failed()) FailUnknownMembers(frames_.back());
    frames_.pop_back();
    return !failed();
}

// Drops earlier frames, so only the given value can be read. The frame has no members, so a visit
// under a real name finds nothing. The JSON is held by pointer and must live until the visit;
// fieldPath serves messages only.
void JsonFieldReader::BeginValue(const Json& value, std::string fieldPath) {
    frames_.clear();
    frames_.push_back(Frame{nullptr, &value, source_.location, std::move(fieldPath), {}});
}

std::string JsonFieldReader::Describe(std::string_view fieldPath, std::string_view location,
                                      std::string_view what) const {
    // Empty parts are left out along with their punctuation. With all of them present a message
    // reads "scenes/a.json: at /objects/0/fields/speed: object 'Root/Door', field 'Door.speed':
    // expected a number, found a string".
    std::string message;
    if (!source_.file.empty()) message += source_.file + ": ";
    if (!location.empty()) message += "at " + std::string(location) + ": ";
    if (!source_.objectPath.empty()) message += "object '" + source_.objectPath + "', ";
    std::string field = source_.owner;
    if (!fieldPath.empty()) {
        if (!field.empty()) field += '.';
        field += fieldPath;
    }
    if (!field.empty()) message += "field '" + field + "': ";
    message += what;
    return message;
}

// Finds the value for a field in the current frame. An empty result means the member is absent or
// the read has failed; the visits return on it without an error, which is how fields without a
// member keep their values.
JsonFieldReader::Found JsonFieldReader::Take(std::string_view name) {
    if (failed() || frames_.empty()) return {};
    Frame& frame = frames_.back();
    if (name.empty()) {
        // The single value is handed out once; a second visit with the name "" gets nothing.
        const Json* value = std::exchange(frame.value, nullptr);
        return {value, frame.location, frame.fieldPath};
    }
    if (!frame.members) return {};
    const auto it = frame.members->find(name);
    if (it == frame.members->end()) return {};
    // The view is taken from the key stored in the document, not from the caller's name, so it
    // stays valid for as long as the frame needs it.
    frame.seen.push_back(it.key());
    // Inside "drops[2]" the name "item" gives the path "drops[2].item", while the location grows
    // by "/item".
    std::string fieldPath =
        frame.fieldPath.empty() ? std::string(name) : frame.fieldPath + "." + std::string(name);
    return {&*it, frame.location + "/" + PointerToken(name), std::move(fieldPath)};
}

// Keeps the first message and ignores later ones, so the error reported is where the read went
// wrong first.
void JsonFieldReader::Fail(const Found& at, std::string_view what) {
    if (failed()) return;
    error_ = Describe(at.fieldPath, at.location, what);
}

// Reports the first member, in authored order, that no visit asked for. This catches misspelt
// names, which would otherwise leave the field silently unchanged.
void JsonFieldReader::FailUnknownMembers(const Frame& frame) {
    if (!frame.members) return;
    for (const auto& [key, value] : frame.members->items()) {
        if (std::find(frame.seen.begin(), frame.seen.end(), key) != frame.seen.end()) continue;
        const std::string fieldPath = frame.fieldPath.empty() ? key : frame.fieldPath + "." + key;
        Fail({&value, frame.location + "/" + PointerToken(key), fieldPath}, "no such field");
        return;
    }
}

void JsonFieldReader::Visit(std::string_view name, bool& value) {
    const Found at = Take(name);
    if (!at) return;
    if (!at.value->is_boolean())
        return Fail(at, std::string("expected true or false, found ") + KindOf(*at.value));
    value = at.value->get<bool>();
}

void JsonFieldReader::Visit(std::string_view name, int& value) {
    const Found at = Take(name);
    if (!at) return;
    const Json& v = *at.value;
    bool fits = false;
    if (v.is_number_integer()) {
        // Unsigned values are tested in their own type first: one above the int64 range would turn
        // negative if read as signed and could pass the range check. 3000000000 is refused here,
        // being above 2147483647.
        if (v.is_number_unsigned()) {
            fits = v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
        } else {
            const auto wide = v.get<int64_t>();
            fits = wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
        }
        if (fits) value = static_cast<int>(v.get<int64_t>());
    } else if (v.is_number_float()) {
        const float f = v.get<float>();
        // A float counts when it has no fraction: 3.0 reads as 3, 2.5 fails. The limit lies below
        // 2^31 (2147483648), so the cast cannot overflow.
        fits = std::isfinite(f) && f == std::trunc(f) && std::fabs(f) < 2.1e9f;
        if (fits) value = static_cast<int>(f);
    }
    if (!fits) Fail(at, "expected a whole number (32-bit), found " + v.dump());
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
    const Found at = Take(name);
    if (!at) return;
    // Integers are accepted too, so an authored 2 reads as 2.0.
    if (!at.value->is_number()) return Fail(at, std::string("expected a number, found ") + KindOf(*at.value));
    value = at.value->get<float>();
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
    const Found at = Take(name);
    if (!at) return;
    if (!at.value->is_string()) return Fail(at, std::string("expected a string, found ") + KindOf(*at.value));
    value = at.value->get<std::string>();
}

// Reads exactly N numbers; `what` describes the accepted form for the message. Length and kinds
// are checked before the first write, so `out` is untouched on failure, and callers assign their
// field only when this returns true.
template <int N>
bool JsonFieldReader::ReadFloats(const Found& at, float* out, const char* what) {
    const Json& v = *at.value;
    if (!v.is_array() || v.size() != N ||
        !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
        Fail(at, std::string("expected ") + what + ", found " + v.dump());
        return false;
    }
    for (int i = 0; i < N; ++i) out[i] = v[static_cast<size_t>(i)].template get<float>();
    return true;
}

void JsonFieldReader::Visit(std::string_view name, Vector2& value) {
    const Found at = Take(name);
    float f[2];
    if (at && ReadFloats<2>(at, f, "[x, y]")) value = Vector2(f[0], f[1]);
}

void JsonFieldReader::Visit(std::string_view name, Vector3& value) {
    const Found at = Take(name);
    float f[3];
    if (at && ReadFloats<3>(at, f, "[x, y, z]")) value = Vector3(f[0], f[1], f[2]);
}

void JsonFieldReader::Visit(std::string_view name, Vector4& value) {
    const Found at = Take(name);
    float f[4];
    if (at && ReadFloats<4>(at, f, "[x, y, z, w]")) value = Vector4(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Visit(std::string_view name, Quaternion& value) {
    const Found at = Take(name);
    if (!at) return;
    float f[4];
    // The length picks the form: four numbers are a quaternion, and anything else goes to the
    // Euler branch, which also reports wrong kinds and lengths.
    if (at.value->is_array() && at.value->size() == 4) {
        if (ReadFloats<4>(at, f, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]"))
            value = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
        return;
    }
    if (ReadFloats<3>(at, f, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]"))
        value = math::Euler(f[0], f[1], f[2]);
}

void JsonFieldReader::Visit(std::string_view name, Color& value) {
    const Found at = Take(name);
    if (!at) return;
    const Json& v = *at.value;
    // Strings are hex, with channels scaled from 0-255 to 0-1. Numbers in a list are stored as
    // they are, neither scaled nor clamped, and a list of three gets alpha 1.
    if (v.is_string()) {
        if (!ParseHexColor(v.get<std::string>(), value))
            Fail(at, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + v.dump());
        return;
    }
    float f[4] = {0, 0, 0, 1};
    if (v.is_array() && v.size() == 3) {
        if (ReadFloats<3>(at, f, "a colour [r, g, b, a]")) value = Color{f[0], f[1], f[2], 1};
        return;
    }
    if (ReadFloats<4>(at, f, "a colour [r, g, b, a]")) value = Color{f[0], f[1], f[2], f[3]};
}

namespace {

// The value `text` names, or nullopt.
std::optional<int> EnumValueOf(std::string_view text, const EnumNames& names) {
    // Without explicit values a name stands for its position, so the third name is 2. Otherwise
    // values runs parallel to names. Matching is case-sensitive.
    for (size_t i = 0; i < names.names.size(); ++i)
        if (text == names.names[i]) return names.values.empty() ? static_cast<int>(i) : names.values[i];
    return std::nullopt;
}

// A flag set: one name, or a list of names ORed.
std::optional<int> FlagsOf(const Json& value, const EnumNames& names) {
    if (value.is_string()) return EnumValueOf(value.get_ref<const std::string&>(), names);
    if (!value.is_array()) return std::nullopt;
    // Names with values 1 and 4 give 5, and an empty list gives 0. One unknown name or non-string
    // element rejects the whole set, so no partial result gets out.
    int bits = 0;
    for (const Json& element : value) {
        if (!element.is_string()) return std::nullopt;
        const std::optional<int> flag = EnumValueOf(element.get_ref<const std::string&>(), names);
        if (!flag) return std::nullopt;
        bits |= *flag;
    }
    return bits;
}

}  // namespace

// Accepts names only; a number fails even if it equals a declared value. The message lists the
// allowed names.
void JsonFieldReader::VisitEnum(std::string_view name, int& value, EnumNames names) {
    const Found at = Take(name);
    if (!at) return;
    std::optional<int> read;
    if (names.flags)
        read = FlagsOf(*at.value, names);
    else if (at.value->is_string())
        read = EnumValueOf(at.value->get_ref<const std::string&>(), names);
    if (read) {
        value = *read;
        return;
    }
    std::string allowed;
    for (const char* n : names.names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    Fail(at, std::string(names.flags ? "expected one or a list of " : "expected one of ") + allowed +
                 ", found " + at.value->dump());
}

void JsonFieldReader::VisitObject(std::string_view name, Ref<GameObject>& value) {
    const Found at = Take(name);
    if (!at) return;
    std::string problem;
    GameObject* target = scope_.Resolve(*at.value, problem);
    // Failure is told by the problem text, not by a null target: a null without a problem is a
    // valid reference to nothing and clears the field.
    if (!problem.empty()) return Fail(at, problem);
    value = target;
}

// The JSON names an object, not a component; the field's own type decides which component FindOn
// looks for there. An object lacking that component is an error, while an empty reference clears
// the field.
void JsonFieldReader::VisitComponent(std::string_view name, ComponentRefAccess& value) {
    const Found at = Take(name);
    if (!at) return;
    std::string problem;
    GameObject* target = scope_.Resolve(*at.value, problem);
    if (!problem.empty()) return Fail(at, problem);
    if (!target) {
        value.Set(nullptr);
        return;
    }
    Component* component = value.FindOn(*target);
    if (!component)
        return Fail(at, "object '" + target->Path() + "' has no " + value.typeName() + " component");
    value.Set(component);
}

void JsonFieldReader::VisitAsset(std::string_view name, AssetRefBase& value) {
    const Found at = Take(name);
    if (!at) return;
    // Both null and "" clear the reference. Any other path must exist in the asset database, so a
    // missing asset is reported when the field is read.
    if (at.value->is_null()) {
        value.SetPath("");
        return;
    }
    if (!at.value->is_string())
        return Fail(
            at, std::string("expected an asset path below the assets folder, found ") + KindOf(*at.value));
    const std::string& path = at.value->get_ref<const std::string&>();
    std::string problem;
    if (!path.empty() && !AssetDatabase::Exists(path, &problem))
        return Fail(at, std::string(value.assetType()) + " " + problem);
    value.SetPath(path);
}

void JsonFieldReader::VisitEvent(std::string_view name, EventBinding& value) {
    const Found at = Take(name);
    if (!at) return;
    // Calls are gathered aside and replace the binding's list only when the whole list was read,
    // so a bad entry leaves the old calls in place.
    std::vector<EventBinding::Call> calls;
    if (ReadCalls(at, calls)) value.calls() = std::move(calls);
}

// Checks each call in an order where every step relies on the one before: shape, member names,
// registered method, target object, component on the target, then the argument. Stops at the first
// bad entry.
bool JsonFieldReader::ReadCalls(const Found& at, std::vector<EventBinding::Call>& calls) {
    if (!at.value->is_array()) {
        Fail(at, std::string("expected a list of calls, found ") + KindOf(*at.value));
        return false;
    }
    for (size_t i = 0; i < at.value->size(); ++i) {
        const Json& entry = (*at.value)[i];
        // Each entry gets its own place for messages: the third one adds "/2" to the location and
        // "[2]" to the field path.
        const Found here{&entry, at.location + "/" + std::to_string(i),
                         at.fieldPath + "[" + std::to_string(i) + "]"};
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") ||
            !entry["method"].is_string()) {
            Fail(here,
                 "a call is {\"target\": {\"path\": ...}, \"method\": \"Component.Method\", \"argument\": "
                 "...}");
            return false;
        }
        // Entries are not read through a frame, so unknown members are refused here instead of by
        // FailUnknownMembers.
        for (const auto& [key, unused] : entry.items()) {
            if (key != "target" && key != "method" && key != "argument") {
                Fail(here, "a call has no member '" + key + "'");
                return false;
            }
        }
        EventBinding::Call call;
        call.method = entry["method"].get<std::string>();
        // Splits at the first dot: "Door.Open" is type "Door" and method "Open". Without a dot the
        // method stays null and the entry fails below.
        const size_t dot = call.method.find('.');
        const std::string type = call.method.substr(0, dot);
        const TypeRegistry::MethodInfo* method =
            dot == std::string::npos ? nullptr : TypeRegistry::FindMethod(type, call.method.substr(dot + 1));
        if (!method) {
            Fail(here, "'" + call.method + "' is not a registered operation");
            return false;
        }
        std::string problem;
        GameObject* target = scope_.Resolve(entry["target"], problem);
        // Unlike an object field, a call must have a target, so a null that resolved without a
        // problem is an error too.
        if (!target) {
            Fail(here, problem.empty() ? "a call needs a target object" : problem);
            return false;
        }
        if (!TypeRegistry::FindComponent(*target, type)) {
            Fail(here, "object '" + target->Path() + "' has no " + type + " component");
            return false;
        }
        call.target = target;
        const auto argument = entry.find("argument");
        // The registered method supplies the argument type that the JSON is read against. A call
        // without this member gets a default CallArgument.
        if (argument != entry.end() &&
            !ReadCallArgument(*argument, method->argument, scope_, call.argument, problem)) {
            Fail(here, problem);
            return false;
        }
        if (argument == entry.end()) call.argument = CallArgument{};
        calls.push_back(std::move(call));
    }
    return true;
}

void JsonFieldReader::VisitList(std::string_view name, ListAccess& list) {
    const Found at = Take(name);
    if (!at) return;
    if (!at.value->is_array()) return Fail(at, std::string("expected a list, found ") + KindOf(*at.value));
    // Resized first so that every index visited below exists. The list ends up as long as the
    // JSON, even if an element then fails.
    list.Resize(at.value->size());
    for (size_t i = 0; i < at.value->size() && !failed(); ++i) {
        const std::string index = std::to_string(i);
        // Each element gets a frame holding one value, which VisitElement collects under the name
        // "". `at` owns its strings, so it survives frames_ reallocating as nested values push
        // more frames.
        frames_.push_back(
            Frame{nullptr, &(*at.value)[i], at.location + "/" + index, at.fieldPath + "[" + index + "]", {}});
        list.VisitElement(*this, i);
        frames_.pop_back();
    }
}

void JsonFieldReader::VisitRecord(std::string_view name, RecordAccess& record) {
    const Found at = Take(name);
    if (!at) return;
    if (!at.value->is_object())
        return Fail(at, std::string("expected an object of fields, found ") + KindOf(*at.value));
    // A frame of its own keeps this record's seen members apart from those of the enclosing one,
    // so each level is checked for unknown names separately.
    frames_.push_back(Frame{at.value, nullptr, at.location, at.fieldPath, {}});
    record.VisitFields(*this);
    if (!failed()) FailUnknownMembers(frames_.back());
    frames_.pop_back();
}

}  // namespace platform
