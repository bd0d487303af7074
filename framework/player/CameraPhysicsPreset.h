/*
 * Groups the forces, shakes and per-stance motion states of the player camera into one asset that
 * is loaded by path and read or written field by field through nested visitors.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/actor/SimpleSpringForce.h"
#include "framework/player/CameraMotionState.h"
#include "framework/player/CameraShakeSettings.h"
#include "framework/player/SwayModule.h"

namespace Varnholt {

// The authored motion of the player camera: a data asset shared by every player rig.
class CameraPhysicsPreset {
public:
    static constexpr const char* kAssetType = "CameraPhysicsPreset";
    // The result is a shared pointer: a change made through it is seen by all holders of the same
    // object.
    static std::shared_ptr<CameraPhysicsPreset> LoadAsset(const std::string& path, std::string& error);

    struct FallImpactModule {
        platform::Vector2 FallImpactRange{2, 12};  // impact speeds (no kick below, full kick from)
        SpringForce PosForce;
        SpringForce RotForce;
        void Reflect(platform::FieldVisitor& v) {
            Field(v, "FallImpactRange", FallImpactRange);
            Field(v, "PosForce", PosForce);
            Field(v, "RotForce", RotForce);
        }
    };
    // Keeps the spring settings for shakes apart from the shake itself, so amplitude and spring
    // response can be tuned separately.
    struct CameraShakesModule {
        Varnholt::SpringSettings ShakeSpringSettings;
        CameraShakeSettings ExplosionShake;
        void Reflect(platform::FieldVisitor& v) {
            Field(v, "ShakeSpringSettings", ShakeSpringSettings);
            Field(v, "ExplosionShake", ExplosionShake);
        }
    };

    SwayModule Sway;
    SpringForceModule Jump;
    FallImpactModule FallImpact;
    SimpleSpringForce GetHitForce;
    CameraShakesModule CameraShakes;
    SimpleCameraMotionState AimState;
    CameraMotionState IdleState;
    CameraMotionState WalkState;
    CameraMotionState RunState;
    CameraMotionState CrouchState;
    CameraMotionState ProneState;

    // Lists the members by hand; one left out of the body stays invisible to the visitor.
    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt
