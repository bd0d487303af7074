#pragma once
#include <vector>

#include "framework/actor/Curve.h"
#include "framework/actor/PlayerComponent.h"
#include "platform/core/Math.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace Varnholt {

// Moves the player's capsule from MoveInput, decides whether the player may run, jump, crouch and
// go prone, and publishes grounding, velocity, landings and the step rhythm. Motion is worked out
// in the player's own frame (x right, y up, z forward) and turned into world space for the move.
// Runs in the frame update with frame time.
class PlayerMovement : public PlayerComponent, public platform::ControllerColliderHitListener {
    HM_COMPONENT(PlayerMovement)

public:
    struct CoreMovementModule {
        float Acceleration = 5;         // per second, toward the target while there is input
        float Damping = 8;              // per second, toward zero while there is none
        float AirborneControl = 0.15f;  // fraction of Acceleration in the air
        float StepLength = 1.2f;        // metres per move cycle with no state module
        float ForwardSpeed = 2.5f;      // metres per second
        float BackSpeed = 2.5f;         // any input with a backward part
        float SideSpeed = 2.5f;         // any sideways input without a backward part
        // Speed factor by slope angle / the controller's slope limit.
        Curve SlopeSpeedMult = Curve::Linear(0, 1, 1, 1);
        float AntiBumpFactor = 1;  // metres per frame pressed down while grounded
        float HeadBounceFactor = 0.65f;
        void Reflect(platform::FieldVisitor& v);
    };
    struct MovementStateModule {
        bool Enabled = true;
        // Running: the speed itself; crouch and prone: a factor of the walking speed.
        float SpeedMultiplier = 4.5f;
        float StepLength = 1.9f;
        void Reflect(platform::FieldVisitor& v);
    };
    struct LowerHeightStateModule : MovementStateModule {
        float ControllerHeight = 1;
        float TransitionDuration = 0.3f;  // seconds before the height may change again
        void Reflect(platform::FieldVisitor& v);
    };
    struct JumpStateModule {
        bool Enabled = true;
        float JumpHeight = 1;    // metres
        float JumpTimer = 0.3f;  // seconds after landing before the next jump
        void Reflect(platform::FieldVisitor& v);
    };
    struct SlidingStateModule {
        bool Enabled = false;
        float SlideTreeshold = 32;  // slope degrees
        float SlideSpeed = 15;
        void Reflect(platform::FieldVisitor& v);
    };

    // Normal of the last surface touched during a move; zero until the first contact.
    const platform::Vector3& SurfaceNormal() const { return m_SurfaceNormal; }
    // Standing capsule height, from the controller before the first frame.
    float DefaultHeight() const { return m_DefaultHeight; }
    bool IsGrounded() const;
    platform::Vector3 Velocity() const;
    float SlopeLimit() const;
    // Current velocity in the player's own frame.
    const platform::Vector3& DesiredVelocityLocal() const { return m_DesiredVelocityLocal; }

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const platform::ControllerColliderHit& hit) override;

private:
    platform::Vector3 Displacement(float dt);
    void Land();
    platform::Vector3 CalcTargetVelocity(platform::Vector2 moveInput);
    void AirborneMovement(const platform::Vector3& target, float dt);
    void GroundedMovement(platform::Vector3 target, float dt);
    void UpdateWalk(float targetSqr);
    void UpdateSliding(float slopeAngle, float dt);
    void UpdateMoveCycle(float dt);
    float FootstepNoiseRadius();

    bool Try_Run();
    void StopRun();
    bool Try_Jump();
    bool Try_ToggleCrouch(const LowerHeightStateModule* state);
    bool Try_ToggleProne(const LowerHeightStateModule* state);
    bool Try_ChangeControllerHeight(const LowerHeightStateModule* state);
    bool HeadRoomBlocked(float height, float rise);
    void OnGroundingStateChanged(bool grounded);
    void OnDeath();

    platform::Vector3 m_SurfaceNormal{0};
    float m_DefaultHeight = 2;
    platform::Ref<platform::CharacterController> m_Controller;
    platform::LayerMask m_ObstacleCheckMask{platform::LayerMask::kEverything};
    float m_Gravity = 20;  // metres per second squared
    CoreMovementModule m_CoreMovement;
    MovementStateModule m_RunState;
    LowerHeightStateModule m_CrouchState;
    LowerHeightStateModule m_ProneState;
    JumpStateModule m_JumpState;
    SlidingStateModule m_SlidingState;
    // Metres the agents hear a footstep from, by stance; a landing carries m_LandingNoisePerSpeed
    // metres for every metre per second it hits the ground with.
    float m_RunNoiseRadius = 8;
    float m_WalkNoiseRadius = 4;
    float m_CrouchNoiseRadius = 1.5f;
    float m_ProneNoiseRadius = 0.5f;
    float m_LandingNoisePerSpeed = 1.25f;

    const MovementStateModule* m_CurrentMovementState = nullptr;
    platform::Vector3 m_DesiredVelocityLocal{0};
    platform::Vector3 m_SlideVelocity{0};  // world space
    int m_CollisionFlags = platform::CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    float m_LastLandTime = 0;
    float m_TakeOffSpeed = 0;             // horizontal speed as the ground was left; the cap of air control
    float m_NextTimeCanChangeHeight = 0;  // 0: no limit
    float m_DistMovedSinceLastCycleEnded = 0;
    float m_CurrentStepLength = 0;
    std::vector<platform::RaycastHit> m_HeadRoomHits;  // reused by the head-room check
};

}  // namespace Varnholt
