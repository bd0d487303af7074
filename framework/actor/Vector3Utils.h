#pragma once
#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace Varnholt {

class Vector3Utils {
public:
    // Each component c with jitter j becomes c - 2 c r, r uniform in 0..|j|: a jitter of 0.5 may
    // cancel a component, one of 1 may reverse it, whichever its sign.
    static platform::Vector3 JitterVector(const platform::Vector3& v, float xJit, float yJit, float zJit);
    // Components that are not a number become 0 (infinities stay).
    static platform::Vector3 GetNaNSafeVector3(const platform::Vector3& v);
    // `v` turned by the transform's world rotation.
    static platform::Vector3 LocalToWorld(const platform::Vector3& v, const platform::Transform& transform);
};

}  // namespace Varnholt
