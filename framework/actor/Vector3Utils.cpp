/*
 * Small vector helpers without state: a random shrink or flip of each component, a filter for
 * components that are not a number, and a turn from local into world space.
 */
#include "framework/actor/Vector3Utils.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Varnholt {

namespace {
// Scaled toward and past zero by the same fraction whatever the sign: c (1 - 2r).
float Jitter(float c, float j) {
    // With c = -4 and r = 0.25 the result is -4 + 2 = -2.
    const float r = std::fabs(platform::Random::Shared().Range(0.f, j));
    return c - 2 * c * r;
}
}  // namespace

platform::Vector3 Vector3Utils::JitterVector(const platform::Vector3& v, float xJit, float yJit, float zJit) {
    return {Jitter(v.x, xJit), Jitter(v.y, yJit), Jitter(v.z, zJit)};
}

platform::Vector3 Vector3Utils::GetNaNSafeVector3(const platform::Vector3& v) {
    platform::Vector3 safe = v;
    for (int axis = 0; axis < 3; ++axis)
        if (std::isnan(safe[axis])) safe[axis] = 0;
    return safe;
}

platform::Vector3 Vector3Utils::LocalToWorld(const platform::Vector3& v,
                                             const platform::Transform& transform) {
    // Only the rotation is applied, so position and scale leave the result unchanged: it suits
    // directions, not points.
    return transform.rotation() * v;
}

}  // namespace Varnholt
