#pragma once
#include "platform/core/Math.h"

namespace Varnholt::Equipment {

// A ray an item use casts: from the use anchor along a direction of unit length.
struct UseRay {
    platform::Vector3 Origin{0};
    platform::Vector3 Direction{0, 0, 1};
};

}  // namespace Varnholt::Equipment
