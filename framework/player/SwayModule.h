/*
 * Holds the tuning values for sway and hands them to a field visitor; it computes nothing itself.
 * The sway vectors default to zero, while the look and aim numbers start at usable values.
 */
#pragma once
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// How far the view or the held item lags behind looking, strafing and falling.
struct SwayModule {
    float LookInputMultiplier = 1;
    float MaxLookInput = 5;
    float AimMultiplier = 0.2f;
    platform::Vector3 LookPositionSway{0};
    platform::Vector3 LookRotationSway{0};
    platform::Vector3 StrafePositionSway{0};
    platform::Vector3 StrafeRotationSway{0};
    platform::Vector3 FallSway{0};

    // Each string is the key under which a visitor sees the value, so it is kept equal to the
    // member's name.
    void Reflect(platform::FieldVisitor& v) {
        Field(v, "LookInputMultiplier", LookInputMultiplier);
        Field(v, "MaxLookInput", MaxLookInput);
        Field(v, "AimMultiplier", AimMultiplier);
        Field(v, "LookPositionSway", LookPositionSway);
        Field(v, "LookRotationSway", LookRotationSway);
        Field(v, "StrafePositionSway", StrafePositionSway);
        Field(v, "StrafeRotationSway", StrafeRotationSway);
        Field(v, "FallSway", FallSway);
    }
};

}  // namespace Varnholt
