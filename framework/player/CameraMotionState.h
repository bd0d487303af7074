#pragma once
#include <vector>

#include "framework/actor/SpringSettings.h"
#include "framework/player/BobModule.h"
#include "framework/player/DelayedCameraForce.h"
#include "framework/player/NoiseModule.h"
#include "framework/player/OffsetModule.h"
#include "framework/player/SpringForceModule.h"

namespace Varnholt {

// How the camera moves in one movement state (idle, walking, running, crouching, prone).
struct CameraMotionState {
    Varnholt::SpringSettings SpringSettings;
    OffsetModule Offset;
    BobModule Bob;
    NoiseModule Noise;
    SpringForceModule StepForce;
    std::vector<DelayedCameraForce> EnterForces;
    std::vector<DelayedCameraForce> ExitForces;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "SpringSettings", SpringSettings);
        Field(v, "Offset", Offset);
        Field(v, "Bob", Bob);
        Field(v, "Noise", Noise);
        Field(v, "StepForce", StepForce);
        Field(v, "EnterForces", EnterForces);
        Field(v, "ExitForces", ExitForces);
    }
};

// The bob and noise of aiming, which play on top of the movement state.
struct SimpleCameraMotionState {
    BobModule Bob;
    NoiseModule Noise;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Bob", Bob);
        Field(v, "Noise", Noise);
    }
};

}  // namespace Varnholt
