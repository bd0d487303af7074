/*
 * Converts between JSON values and the typed constant argument of a bound call. Reading is driven
 * by the kind the operation wants, not by what the JSON looks like: each kind tests the value, and
 * a misfit becomes an error naming the wanted kind and the offending value. Object references go
 * through the given ReferenceScope, and writing gives back a form keyed by the object's path.
 */
#include "platform/data/CallArgumentJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/data/ReferenceScope.h"

namespace platform {

namespace {

bool ReadInt(const Json& value, int& out) {
    if (value.is_number_integer()) {
        const auto wide = value.get<int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
        // An unsigned value above the int64 range wraps when read as int64_t: 18446744073709551615
        // comes out as -1 and passes the test above, so it is checked again unsigned.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
            return false;
        out = static_cast<int>(wide);
        return true;
    }
    if (value.is_number_float()) {
        const float f = value.get<float>();
        // The bound stays below 2147483647 because a float near that limit can round up to
        // 2147483648, and casting that to int is undefined.
        if (!std::isfinite(f) || f != std::trunc(f) || std::fabs(f) > 2.1e9f) return false;
        out = static_cast<int>(f);
        return true;
    }
    return false;
}

}  // namespace

const char* ArgumentKindName(CallArgument::Kind kind) {
    switch (kind) {
        case CallArgument::Kind::None:
            return "no argument";
        case CallArgument::Kind::Int:
            return "an int";
        case CallArgument::Kind::Float:
            return "a float";
        case CallArgument::Kind::String:
            return "a string";
        case CallArgument::Kind::Bool:
            return "a bool";
        case CallArgument::Kind::Object:
            return "an object reference";
    }
    return "?";
}

bool ReadCallArgument(const Json& value, CallArgument::Kind wanted, const ReferenceScope& scope,
                      CallArgument& out, std::string& error) {
    // Resetting first means no field of an earlier argument survives, even when the read fails.
    out = CallArgument{};
    out.kind = wanted;
    bool fits = false;
    switch (wanted) {
        case CallArgument::Kind::None:
            fits = value.is_null();
            break;
        case CallArgument::Kind::Int:
            fits = ReadInt(value, out.intValue);
            break;
        case CallArgument::Kind::Float:
            fits = value.is_number();
            if (fits) out.floatValue = value.get<float>();
            break;
        case CallArgument::Kind::String:
            fits = value.is_string();
            if (fits) out.stringValue = value.get<std::string>();
            break;
        case CallArgument::Kind::Bool:
            fits = value.is_boolean();
            if (fits) out.boolValue = value.get<bool>();
            break;
        case CallArgument::Kind::Object: {
            // Null is a valid empty reference, so it succeeds without asking the scope.
            if (value.is_null()) return true;
            GameObject* target = scope.Resolve(value, error);
            if (!target) return false;
            out.objectValue = target;
            return true;
        }
    }
    if (!fits)
        error = std::string("the operation takes ") + ArgumentKindName(wanted) + ", not " + value.dump();
    return fits;
}

Json WriteCallArgument(const CallArgument& argument) {
    switch (argument.kind) {
        case CallArgument::Kind::None:
            return nullptr;
        case CallArgument::Kind::Int:
            return argument.intValue;
        case CallArgument::Kind::Float:
            return argument.floatValue;
        case CallArgument::Kind::String:
            return argument.stringValue;
        case CallArgument::Kind::Bool:
            return argument.boolValue;
        case CallArgument::Kind::Object: {
            GameObject* target = argument.objectValue.get();
            // A reference with no object is written as null, which ReadCallArgument takes back as
            // an empty one.
            return target ? Json{{"path", target->Path()}} : Json(nullptr);
        }
    }
    return nullptr;
}

}  // namespace platform
