#pragma once
#include <optional>
#include <vector>

#include "framework/actor/PlayerComponent.h"
#include "framework/actor/Spring.h"
#include "framework/actor/SpringControlInfo.h"
#include "framework/actor/SpringSettings.h"
#include "framework/player/CameraPhysicsPreset.h"
#include "framework/player/CameraShake.h"
#include "framework/player/DamageInfo.h"
#include "framework/player/ShakeManager.h"
#include "platform/data/AssetRef.h"

namespace Varnholt {

// Moves the camera procedurally with eight springs on its own transform: head bob, offsets, sway
// and noise per movement state; kicks on steps, jumps, landings and hits; recoil; delayed forces
// from equipment; explosion shakes. Forces gather every physics step; the springs are applied to
// the transform after every frame's updates. The transform's own pose is the springs' output, so
// the handler sits at the origin of its parent.
class CameraPhysicsHandler : public PlayerComponent {
    HM_COMPONENT(CameraPhysicsHandler)

public:
    struct QueuedCameraForce {
        DelayedCameraForce DelayedForce;
        float PlayTime = 0;
    };

    // Set by the equipped item from its aiming data.
    float AimHeadbobMod = 1;
    // Off from death until respawn.
    bool PhysicsEnabled = true;

    void PlayDelayedCameraForces(const std::vector<DelayedCameraForce>& forces);
    void PlayDelayedCameraForce(const DelayedCameraForce& force);
    void ClearQueuedCamForces() { m_QueuedCamForces.clear(); }
    void DoShake(const CameraShakeSettings& settings, float scale);
    void AdjustRecoilSprings(const SpringSettings& settings);
    void AddPositionForce(const platform::Vector3& force, int distribution);
    void AddRotationForce(const platform::Vector3& force, int distribution);
    void AddPositionForce(const SpringForce& force) { AddPositionForce(force.Force, force.Distribution); }
    void AddRotationForce(const SpringForce& force) { AddRotationForce(force.Force, force.Distribution); }

    // The motion state in effect, nullptr before the first physics step or without a preset.
    const CameraMotionState* CurrentState() const { return m_CurrentState; }
    const CameraPhysicsPreset* Preset() const { return m_CameraPhysicsPreset.get(); }
    size_t ShakeCount() const { return m_Shakes.size(); }
    // The springs of the motion states and of the kicks, to read back what a step added.
    const Spring& StatePositionSpring() const { return *m_PositionSpring; }
    const Spring& StateRotationSpring() const { return *m_RotationSpring; }
    const Spring& ForcePositionSpring() const { return *m_PositionSpring_Force; }
    const Spring& ForceRotationSpring() const { return *m_RotationSpring_Force; }

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CreateSprings();
    void ChooseState(const CameraPhysicsPreset& preset);
    void ApplyOffset(const CameraMotionState& state);
    void ApplyBobs(const CameraMotionState& state, const CameraPhysicsPreset& preset);
    void ApplyBob(float parameter, const BobModule& bob, float factor);
    void ApplySway(const SwayModule& sway);
    void ApplyNoise(const CameraMotionState& state, const CameraPhysicsPreset& preset);
    void UpdateShakes();
    void ForEachSpring(void (Spring::*step)());
    float SquaredSpeed();

    void OnFallImpact(float impactSpeed);
    void OnJumpStart();
    void OnStep();
    void OnHit(const DamageInfo& damage);
    void OnDeath() { PhysicsEnabled = false; }
    void OnRespawn();
    void OnShakeEvent(const ShakeManager::ShakeEventData& data);

    SpringControlInfo m_SpringController;
    platform::Asset<CameraPhysicsPreset> m_CameraPhysicsPreset;

    std::optional<Spring> m_PositionSpring;
    std::optional<Spring> m_RotationSpring;
    std::optional<Spring> m_PositionSpring_Force;
    std::optional<Spring> m_RotationSpring_Force;
    std::optional<Spring> m_PositionSpring_Recoil;
    std::optional<Spring> m_RotationSpring_Recoil;
    std::optional<Spring> m_PositionShakeSpring;
    std::optional<Spring> m_RotationShakeSpring;

    const CameraMotionState* m_CurrentState = nullptr;
    platform::Vector3 m_StatePosition{0};
    platform::Vector3 m_StateRotation{0};
    int m_LastFootDown = 0;
    float m_CurrentMovingBobParam = 0;
    float m_CurrentStaticBobParam = 0;
    std::vector<CameraShake> m_Shakes;
    std::vector<QueuedCameraForce> m_QueuedCamForces;
    bool m_Registered = false;
};

}  // namespace Varnholt
