#pragma once
#include "platform/data/Json.h"

namespace platform {

// How the console's expectations compare a value they were given with one they read.
class JsonCompare {
public:
    // Equal in kind and content, members in any order, numbers within a relative 1e-4: a float
    // field read back is not the decimal that was typed.
    static bool Close(const Json& a, const Json& b);
};

}  // namespace platform
