#pragma once
#include <string>

#include "platform/core/Object.h"

namespace platform {

class GameObject;

// The constant argument of a bound call, or of a console `call`.
struct CallArgument {
    enum class Kind { None, Int, Float, String, Bool, Object };
    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool boolValue = false;
    Ref<GameObject> objectValue;
};

}  // namespace platform
