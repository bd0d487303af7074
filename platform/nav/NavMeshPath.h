#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class NavMeshPathStatus {
    Complete,  // reaches the end
    Partial,   // the end cannot be reached: the path stops as near to it as the mesh allows
    Invalid,   // no path: the start or the end is not near the mesh, or there is no mesh
};

// A walkable route: the corners of the straight path, start and end included.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;

    void Clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
    float Length() const {
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace platform
