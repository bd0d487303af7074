#pragma once
#include "framework/actor/SpringForce.h"

namespace Varnholt {

// A kick of a position spring and a rotation spring (a footstep, a jump).
struct SpringForceModule {
    bool Enabled = true;
    SpringForce PositionForce;
    SpringForce RotationForce;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Enabled", Enabled);
        Field(v, "PositionForce", PositionForce);
        Field(v, "RotationForce", RotationForce);
    }
};

}  // namespace Varnholt
