#pragma once
// An enemy agent. It walks its patrol route on the navigation mesh (Detour's crowd steers it round
// the others), sees its target in a view cone within a range when nothing blocks the line between
// them, hears noises within its hearing radius, and acts on what it senses:
//   idle/patrol --noise--> suspicious (turns to it, walks there, looks round) --> back to routine
//   any of those --sight or a hit--> chase --within reach--> attack (with a cool-down)
//   chase --out of sight for loseSightTime--> search (last seen place, looks round) --> routine
//   any --health 0--> dead: stops, falls as a ragdoll pushed by the blow, plays deathSound and
//   raises OnDeath once. ResetAI brings back the first state, full health and the first place.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/EventBinding.h"
#include "platform/nav/NavMeshIgnored.h"
#include "platform/npc/NpcNoise.h"
#include "platform/npc/NpcRagdoll.h"
#include "platform/npc/NpcState.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class CapsuleCollider;
class NavCrowd;
class NavMeshSurface;
class NpcFigure;
class NpcVisibility;

struct NpcPatrolPoint {
    Vector3 position{0};  // world position
    float wait = 2;       // seconds spent there before walking on

    void Reflect(FieldVisitor& v) {
        Field(v, "position", position);
        Field(v, "wait", wait);
    }
};

class NpcAgent : public Component, public NpcNoiseListener, public NavMeshIgnored {
    HM_COMPONENT(NpcAgent)

public:
    float health = 100;                   // full health
    float walkSpeed = 1.6f;               // metres per second on patrol and when suspicious
    float runSpeed = 4.f;                 // when chasing
    float turnSpeed = 360;                // degrees per second
    float viewAngle = 110;                // degrees: the whole cone, centred on its facing
    float viewRange = 15;                 // metres, for a fully visible target
    float eyeHeight = 1.6f;               // metres above its feet
    float hearingRadius = 12;             // metres
    float damage = 10;                    // health one attack takes
    float attackRange = 1.6f;             // metres: reach of a blow, or of a shot
    float attackCooldown = 1.2f;          // seconds between attacks
    NpcAttackKind attackKind = NpcAttackKind::Melee;
    float loseSightTime = 3;              // seconds out of sight before it stops chasing
    float searchTime = 6;                 // seconds spent looking round where the target was
    float lookAroundTime = 3;             // seconds spent looking round at a noise
    std::vector<NpcPatrolPoint> patrol;   // walked in order and round again; empty: stands
    int team = 1;                         // agents of a team never harm each other
    int blockingLayers = ~(1 << 2);       // what hides a target (all but "Ignore Raycast")
    Ref<GameObject> target;               // empty: the object tagged "Player"
    float radius = 0.35f;                 // capsule, metres
    float height = 1.8f;
    Asset<AudioClip> deathSound;
    EventBinding OnDeath;                 // raised once per death (bound to the job's kill task)

    void Reflect(FieldVisitor& v) override;

    // ---- Operations -------------------------------------------------------------------------
    // Takes `amount` of health (a critical hit takes twice as much). The attacker, if given, is
    // where the agent looks for whoever hurt it; the killing blow pushes the ragdoll's torso away
    // from it with an impulse of `ragdollForce` newton seconds.
    void Damage(float amount, NpcAttackerKind attackerKind, const Transform* attacker, float ragdollForce,
                bool critical);
    // Back to the first state, full health, the first place; alive again if it was dead. A place
    // other code puts it in (a job staging its enemy) becomes its first place.
    void ResetAI();

    NpcState state() const { return state_; }
    float currentHealth() const { return health_; }
    bool dead() const { return state_ == NpcState::Dead; }
    GameObject* currentTarget() const { return target_.get(); }
    bool seesTarget() const { return seesTarget_; }
    const Vector3& lastSeenPosition() const { return lastSeen_; }
    const NpcRagdoll& ragdoll() const { return ragdoll_; }
    int patrolIndex() const { return patrolIndex_; }

    // Whether the target would be seen now from where the agent stands and faces.
    bool CanSee(const GameObject& candidate) const;
    bool CanHear(const Noise& noise) const;
    void HearNoise(const Noise& noise) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the console and authored events, which pass one argument at most.
    void DamageFromConsole(float amount) { Damage(amount, NpcAttackerKind::NonAiTarget, nullptr, 0, false); }

private:
    void JoinCrowd();
    void LeaveCrowd();
    void FollowCrowd();
    void Sense(float dt);
    void Think(float dt);
    void Enter(NpcState state);
    void MoveTo(const Vector3& destination, float speed);
    void StopMoving();
    bool Arrived() const;
    // Turns towards `point` at turnSpeed; returns the degrees still to turn.
    float FaceTowards(const Vector3& point, float dt);
    void FaceMovement(float dt);
    void StartLookingAround();
    void LookAround(float dt);
    void ReturnToRoutine();
    void Idle(float dt);
    void Patrol(float dt);
    void Suspicious(float dt);
    void Chase(float dt);
    void Attack(float dt);
    void Search(float dt);
    void Strike();
    void Die(const Transform* attacker, float ragdollForce);
    Vector3 AimPoint(const GameObject& candidate) const;
    // The nearest thing between two points that is not this agent, or nullptr.
    const RaycastHit* FirstHit(const Vector3& from, const Vector3& to) const;
    Vector3 eye() const;
    bool IsPartOf(const GameObject& object, const GameObject& candidate) const;
    void FindTarget();
    void WarnAboutSettings() const;

    NpcState state_ = NpcState::Idle;
    NpcState initialState_ = NpcState::Idle;
    float health_ = 100;
    Vector3 homePosition_{0};
    Quaternion homeRotation_{1, 0, 0, 0};
    Ref<GameObject> target_;
    Ref<NpcVisibility> targetVisibility_;
    Ref<NavMeshSurface> surface_;
    Ref<NpcFigure> figure_;
    Ref<CapsuleCollider> capsule_;
    NavCrowd* crowd_ = nullptr;  // the surface's; re-joined when the surface rebuilds it
    int crowdAgent_ = -1;
    int crowdGeneration_ = 0;
    uint32_t writtenVersion_ = 0;  // the transform as this agent last left it
    bool listening_ = false;

    bool seesTarget_ = false;
    Vector3 lastSeen_{0};
    Vector3 noise_{0};
    Vector3 destination_{0};
    bool moving_ = false;
    float speed_ = 0;
    float stateTime_ = 0;    // seconds in the current state
    float unseenTime_ = 0;   // seconds since the target was last seen
    float waitTime_ = 0;     // seconds waited at the current patrol point
    float lookTime_ = 0;     // seconds spent looking round
    float stuckTime_ = 0;    // seconds standing still on the way
    float nextAttackTime_ = 0;
    float lookYaw_ = 0;      // where looking round started
    bool looking_ = false;   // arrived and looking round (suspicious, search)
    int patrolIndex_ = 0;
    bool deathRaised_ = false;
    bool begun_ = false;  // Start has run: the home place is known
    bool joinPending_ = false;
    NpcRagdoll ragdoll_;
    mutable std::vector<RaycastHit> hits_;  // reused by every sight line
};

}  // namespace platform
