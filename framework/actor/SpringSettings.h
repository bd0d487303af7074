#pragma once
#include "framework/actor/SpringData.h"

namespace Varnholt {

// The spring data of a position spring and a rotation spring that move together.
struct SpringSettings {
    SpringData Position;
    SpringData Rotation;

    static SpringSettings Default() { return {}; }

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Position", Position);
        Field(v, "Rotation", Rotation);
    }
};

}  // namespace Varnholt
