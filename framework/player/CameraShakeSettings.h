#pragma once
#include "framework/actor/Curve.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// One camera shake: amplitudes, how it dies away over its life, and how long and fast it is.
struct CameraShakeSettings {
    platform::Vector3 PositionAmplitude{0};
    platform::Vector3 RotationAmplitude{0};
    Curve Decay = Curve::EaseInOut(0, 1, 1, 0);
    float Duration = 2;  // seconds
    float Speed = 1;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "PositionAmplitude", PositionAmplitude);
        Field(v, "RotationAmplitude", RotationAmplitude);
        Field(v, "Decay", Decay);
        Field(v, "Duration", Duration);
        Field(v, "Speed", Speed);
    }
};

}  // namespace Varnholt
