/*
 * Passes the authored rotation and position forces through the same three jitter amounts. The
 * position result is divided by 100 after jittering, so its jitter shrinks along with the force.
 */
#include "framework/actor/RecoilForce.h"

#include "framework/actor/Vector3Utils.h"

namespace Varnholt {

platform::Vector3 RecoilForce::RotationForce() const {
    return Vector3Utils::JitterVector(m_RotForce, JitterForce.xJitter, JitterForce.yJitter,
                                      JitterForce.zJitter);
}

platform::Vector3 RecoilForce::PositionForce() const {
    return Vector3Utils::JitterVector(m_PosForce, JitterForce.xJitter, JitterForce.yJitter,
                                      JitterForce.zJitter) /
           100.f;
}

}  // namespace Varnholt
