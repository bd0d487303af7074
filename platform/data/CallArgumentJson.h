#pragma once
// Constant arguments of bound calls in JSON: 3, 2.5, "text", true, or an object reference.
#include <string>

#include "platform/data/CallArgument.h"
#include "platform/data/Json.h"

namespace platform {

class ReferenceScope;

// Converts `value` to the argument an operation takes (`wanted`), widening an int to a float and
// narrowing a whole float to an int. False with `error` set when the value does not fit.
bool ReadCallArgument(const Json& value, CallArgument::Kind wanted, const ReferenceScope& scope,
                      CallArgument& out, std::string& error);
Json WriteCallArgument(const CallArgument& argument);
const char* ArgumentKindName(CallArgument::Kind kind);

}  // namespace platform
