#pragma once
#include "platform/core/Math.h"

namespace platform {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};  // half the size

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

}  // namespace platform
