#pragma once
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// A slow wander of a motion state (breathing, an unsteady hand).
struct NoiseModule {
    bool Enabled = true;
    float MaxJitter = 0;
    float NoiseSpeed = 1;
    platform::Vector3 PosNoiseAmplitude{0};
    platform::Vector3 RotNoiseAmplitude{0};

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Enabled", Enabled);
        Field(v, "MaxJitter", MaxJitter);
        Field(v, "NoiseSpeed", NoiseSpeed);
        Field(v, "PosNoiseAmplitude", PosNoiseAmplitude);
        Field(v, "RotNoiseAmplitude", RotNoiseAmplitude);
    }
};

}  // namespace Varnholt
