#pragma once
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// The sway of a motion state with the step rhythm (or, standing, with its own speed).
struct BobModule {
    bool Enabled = true;
    float BobSpeed = 1;  // radians per second of the bob that does not follow steps
    platform::Vector3 PositionAmplitude{0.35f, 0.5f, 0};
    platform::Vector3 RotationAmplitude{0.35f, 0.5f, 0};

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Enabled", Enabled);
        Field(v, "BobSpeed", BobSpeed);
        Field(v, "PositionAmplitude", PositionAmplitude);
        Field(v, "RotationAmplitude", RotationAmplitude);
    }
};

}  // namespace Varnholt
