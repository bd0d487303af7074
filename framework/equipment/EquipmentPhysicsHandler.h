#pragma once
#include <optional>
#include <vector>

#include "framework/actor/PlayerComponent.h"
#include "framework/actor/Spring.h"
#include "framework/actor/SpringControlInfo.h"
#include "framework/equipment/EquipmentPhysicsInfo.h"
#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace Varnholt::Equipment {

class EquipmentHandler;

// Moves the held equipment with springs on a "Pivot" child: an offset, bob and noise per player
// activity, sway from looking, strafing and falling, kicks on steps, jumps and landings, and two
// extra springs for weapon recoil. Sits next to the equipment handler, whose transform stays still
// so the use rays do not sway with the model.
class EquipmentPhysicsHandler : public PlayerComponent {
    HM_COMPONENT(EquipmentPhysicsHandler)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    void AdjustRecoilSprings(const SpringSettings& settings);
    void ApplyPositionRecoil(const platform::Vector3& force, int distribution);
    void ApplyRotationRecoil(const platform::Vector3& force, int distribution);
    // Forces a state for previewing (nullptr: follow the player again).
    void SetStateToVisualize(const EquipmentMotionState* state, float speed);

    void On_ChangeItem();
    void On_StepTaken();
    void On_Jump();
    void On_FallImpact(float impactSpeed);
    void ClearCurrentState();

    const EquipmentMotionState* CurrentState() const { return m_CurrentState; }
    platform::Transform* Pivot() const { return m_Pivot; }
    const Spring& PositionSpring() const { return *m_PositionSpring; }
    const Spring& RotationSpring() const { return *m_RotationSpring; }
    const Spring& PositionRecoilSpring() const { return *m_PosRecoilSpring; }
    const Spring& RotationRecoilSpring() const { return *m_RotRecoilSpring; }
    // What the last physics step added to the position and rotation springs.
    const platform::Vector3& StatePosition() const { return m_StatePosition; }
    const platform::Vector3& StateRotation() const { return m_StateRotation; }

private:
    void SetUpRig();
    const EquipmentMotionState* ChooseState(const EquipmentPhysicsInfo& physics);
    void TrySetState(const EquipmentMotionState* state);
    void ApplyOffset(const EquipmentMotionState& state);
    void ApplyBob(const EquipmentMotionState& state);
    void ApplySway(const EquipmentPhysicsInfo& physics);
    void ApplyNoise(const EquipmentMotionState& state);
    void ApplyStepForce(const SpringForceModule* module);
    float SquaredSpeed();
    bool Aiming();

    SpringControlInfo m_SpringController;
    EquipmentHandler* m_FPHandler = nullptr;  // on the same object
    const EquipmentPhysicsInfo* m_Physics = nullptr;
    platform::Transform* m_Pivot = nullptr;  // the own child
    platform::Vector3 m_OriginalRootPosition{0};
    platform::Quaternion m_OriginalRootRotation{1, 0, 0, 0};
    std::optional<Spring> m_PositionSpring;
    std::optional<Spring> m_RotationSpring;
    std::optional<Spring> m_PosRecoilSpring;
    std::optional<Spring> m_RotRecoilSpring;
    const EquipmentMotionState* m_CurrentState = nullptr;
    platform::Vector3 m_StatePosition{0};
    platform::Vector3 m_StateRotation{0};
    float m_ChangeToDefaultOffestTime = 0;
    float m_LerpedOffset = 0;
    int m_LastFootDown = 0;
    float m_CurrentBobParam = 0;
    const EquipmentMotionState* m_StateToVisualize = nullptr;
    float m_VisualizationSpeed = 4;
    bool m_Registered = false;
};

}  // namespace Varnholt::Equipment
