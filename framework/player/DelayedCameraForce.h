#pragma once
#include "framework/actor/SpringForce.h"

namespace Varnholt {

// A rotation kick of the camera that plays `Delay` seconds after it is queued.
struct DelayedCameraForce {
    float Delay = 0;
    SpringForce Force;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Delay", Delay);
        Field(v, "Force", Force);
    }
};

}  // namespace Varnholt
