#pragma once
#include "platform/core/Math.h"

namespace platform {

// A half-line for queries; the direction is normalised on construction.
struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(math::SafeNormalize(direction_)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
