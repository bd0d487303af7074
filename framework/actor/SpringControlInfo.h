#pragma once
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// How an owner of springs smooths them and phases its bob.
struct SpringControlInfo {
    float SpringLerpSpeed = 25;
    // Phase offsets (radians) of the position and rotation bob.
    float PositionBobOffset = 0;
    float RotationBobOffset = 0.5f;
    float SpringForceMultiplier = 1;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "SpringLerpSpeed", SpringLerpSpeed);
        Field(v, "PositionBobOffset", PositionBobOffset);
        Field(v, "RotationBobOffset", RotationBobOffset);
        Field(v, "SpringForceMultiplier", SpringForceMultiplier);
    }
};

}  // namespace Varnholt
