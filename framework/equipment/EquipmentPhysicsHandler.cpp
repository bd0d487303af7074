/*
 * Moves the held equipment through four springs on one pivot: two place it, two add recoil. Start
 * builds them, then listens to the player and the equipment handler. Each fixed step picks a
 * motion state from the player's activity, sums offset, bob and noise into one position and one
 * rotation force, adds sway directly and steps the springs; Update advances them per frame. Steps,
 * jumps, landings and recoil push the springs from outside that loop. A change of item clears the
 * state and takes over the new item's settings.
 */
#include "framework/equipment/EquipmentPhysicsHandler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/EquipmentItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/PerlinNoise.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<EquipmentPhysicsHandler>().done();

using platform::Vector3;
constexpr float kPi = std::numbers::pi_v<float>;
// Compared with squared speeds: 0.2 is a speed of about 0.45, and the 0.1 below about 0.32.
constexpr float kMovingSpeedSqr = 0.2f;
constexpr float kStillSpeedSqr = 0.1f;
// Running waits this long after a use, so a gun fired on the run is held as walking.
constexpr float kRunAfterUseDelay = 0.3f;
// Takes the place of the authored SpringLerpSpeed for the two recoil springs, so tuning that value
// leaves recoil alone.
constexpr float kRecoilLerpSpeed = 25;
// Weakens the forces of entering and leaving the aim state.
constexpr float kAimForceScale = 0.15f;
// Forces are authored in friendlier units than the springs take per physics step.
constexpr float kOffsetPosition = 0.0001f, kOffsetRotation = 0.02f;
constexpr float kBobPosition = 0.00001f, kBobRotation = 0.001f;
constexpr float kStepPosition = 0.0001f, kStepRotation = 0.01f;
// Vertical speeds below this, up or down, cause no fall sway.
constexpr float kFallSwayDeadZone = 1.5f;

}  // namespace

void EquipmentPhysicsHandler::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_SpringController", m_SpringController);
    Field(v, "m_VisualizationSpeed", m_VisualizationSpeed);
}

void EquipmentPhysicsHandler::Start() {
    m_FPHandler = gameObject().GetComponent<EquipmentHandler>();
    // The rig must exist before any listener can fire: ApplyStepForce uses the springs without a
    // check of its own, and On_ChangeItem stops early without a pivot.
    SetUpRig();
    if (Varnholt::Player* player = Player()) {
        player->FallImpact.AddListener({this, &EquipmentPhysicsHandler::On_FallImpact});
        player->MoveCycleEnded.AddListener({this, &EquipmentPhysicsHandler::On_StepTaken});
        player->Death.AddListener({this, &EquipmentPhysicsHandler::ClearCurrentState});
        player->Jump.AddStartListener({this, &EquipmentPhysicsHandler::On_Jump});
        m_Registered = true;
    }
    if (m_FPHandler) m_FPHandler->OnChangeItem.AddListener({this, &EquipmentPhysicsHandler::On_ChangeItem});
    // The item drawn before the rig existed.
    On_ChangeItem();
}

void EquipmentPhysicsHandler::OnDestroy() {
    // Removed before the early return, since this listener was added whether or not there was a
    // player.
    if (m_FPHandler) m_FPHandler->OnChangeItem.RemoveListener({this, &EquipmentPhysicsHandler::On_ChangeItem});
    if (!m_Registered) return;
    Varnholt::Player* player = Player();
    if (!player) return;
    player->FallImpact.RemoveListener({this, &EquipmentPhysicsHandler::On_FallImpact});
    player->MoveCycleEnded.RemoveListener({this, &EquipmentPhysicsHandler::On_StepTaken});
    player->Death.RemoveListener({this, &EquipmentPhysicsHandler::ClearCurrentState});
    player->Jump.RemoveStartListener({this, &EquipmentPhysicsHandler::On_Jump});
}

// Every held piece moves under one pivot; the handler's own transform stays where the use rays
// start.
void EquipmentPhysicsHandler::SetUpRig() {
    // The children are listed first, because creating the pivot and moving them under it changes
    // the child list while it would be walked.
    std::vector<platform::Transform*> children;
    for (size_t i = 0; i < transform().childCount(); ++i) children.push_back(transform().GetChild(i));
    m_Pivot = &platform::GameObject::Create("Pivot", &gameObject())->transform();
    // The pivot sits exactly on the handler before the children move, so they keep their places.
    m_Pivot->SetLocalPosition(Vector3(0));
    m_Pivot->SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
    for (platform::Transform* child : children) child->SetParent(m_Pivot, true);
    using Type = Spring::Type;
    m_PositionSpring.emplace(Type::OverrideLocalPosition, m_Pivot, Vector3(0), m_SpringController.SpringLerpSpeed);
    m_RotationSpring.emplace(Type::OverrideLocalRotation, m_Pivot, Vector3(0), m_SpringController.SpringLerpSpeed);
    m_PosRecoilSpring.emplace(Type::AddToLocalPosition, m_Pivot, Vector3(0), kRecoilLerpSpeed);
    m_RotRecoilSpring.emplace(Type::AddToLocalRotation, m_Pivot, Vector3(0), kRecoilLerpSpeed);
}

void EquipmentPhysicsHandler::On_ChangeItem() {
    EquipmentItem* item = m_FPHandler ? m_FPHandler->EquipmentItem() : nullptr;
    // Points into the item's asset, so it has to be replaced whenever the item changes. For an
    // item without physics it is null, and FixedUpdate then does nothing.
    m_Physics = item ? item->PhysicsInfo() : nullptr;
    if (!m_Physics || !m_Pivot) return;
    // The current state may belong to the previous item's asset; clearing it keeps the next step
    // from comparing against or reading it.
    ClearCurrentState();
    // Each piece rests at its own offset in the hands.
    const EquipmentPhysicsInfo::GeneralSettingsModule& general = m_Physics->GeneralSettings;
    item->transform().SetLocalPosition(general.BasePosOffset);
    item->transform().SetLocalEulerAngles(general.BaseRotOffset);
}

// Runs on death as well as on a change of item. With no current state, the next fixed step enters
// one afresh: no exit force is given and the enter force has full strength.
void EquipmentPhysicsHandler::ClearCurrentState() {
    if (!m_PositionSpring) return;
    m_PositionSpring->Reset();
    m_RotationSpring->Reset();
    m_Pivot->SetLocalPosition(Vector3(0));
    m_Pivot->SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
    m_CurrentState = nullptr;
    m_StatePosition = Vector3(0);
    m_StateRotation = Vector3(0);
}

// Null returns the choice to the player's activity. The pointer is kept, not a copy, so the state
// must live as long as it is shown; the speed drives the bob in place of the player's steps.
void EquipmentPhysicsHandler::SetStateToVisualize(const EquipmentMotionState* state, float speed) {
    m_StateToVisualize = state;
    m_VisualizationSpeed = speed;
}

// Left squared to save a root, so compare it only with the squared limits above. Vertical speed
// counts too: a falling player is moving.
float EquipmentPhysicsHandler::SquaredSpeed() {
    Varnholt::Player* player = Player();
    if (!player) return 0;
    const Vector3& velocity = player->Velocity.Val();
    return glm::dot(velocity, velocity);
}

bool EquipmentPhysicsHandler::Aiming() {
    Varnholt::Player* player = Player();
    return player && player->Aim.Active();
}

// The order is the priority: a preview beats everything, running beats aiming, and aiming beats
// crouching, prone and walking. The result is never null, which FixedUpdate relies on.
const EquipmentMotionState* EquipmentPhysicsHandler::ChooseState(const EquipmentPhysicsInfo& physics) {
    if (m_StateToVisualize) return m_StateToVisualize;
    Varnholt::Player* player = Player();
    if (!player) return &physics.IdleState;
    const float speed = SquaredSpeed();
    // A last use time of 0 does not count as a recent use.
    const bool usedLately = platform::Time::time() - player->UseItem.LastExecutionTime() <= kRunAfterUseDelay &&
                            player->UseItem.LastExecutionTime() > 0;
    // Within the delay after a use this test fails and the ones below decide, so an aiming runner
    // gets the aim state at once.
    if (player->Run.Active() && speed > kMovingSpeedSqr && !usedLately) return &physics.RunState;
    if (player->Aim.Active()) return &physics.AimState;
    if (player->Crouch.Active()) return &physics.CrouchState;
    if (player->Prone.Active()) return &physics.ProneState;
    if (player->Walk.Active() && speed > kMovingSpeedSqr) return &physics.WalkState;
    return &physics.IdleState;
}

// Does nothing while the state stays the same, so enter and exit forces are given once per change
// and not on every step.
void EquipmentPhysicsHandler::TrySetState(const EquipmentMotionState* state) {
    if (state == m_CurrentState || !m_Physics) return;
    const EquipmentMotionState* previous = m_CurrentState;
    const EquipmentMotionState* aim = &m_Physics->AimState;
    // A state left during its entry offset gives no exit force: with a duration of 1 entered at 5
    // s, leaving at 5.4 s is silent, leaving at 6.2 s is not.
    const bool entryRunning = previous && previous->EntryOffset.Enabled &&
                              platform::Time::time() < m_ChangeToDefaultOffestTime;
    // Going from crouch to aim skips the exit force too; the enter force below is still given.
    if (previous && !entryRunning && !(previous == &m_Physics->CrouchState && state == aim)) {
        // An exit force of 10 becomes 1.5 when the next state is aiming.
        const float scale = state == aim ? kAimForceScale : 1;
        m_RotationSpring->AddForce(previous->ExitForce * scale);
        m_PositionSpring->AddForce(previous->PosExitForce * scale);
    }
    m_CurrentState = state;
    // The springs take the new stiffness before the enter force arrives.
    m_PositionSpring->Adjust(state->SpringSettings.Position);
    m_RotationSpring->Adjust(state->SpringSettings.Rotation);
    if (state->EntryOffset.Enabled) {
        m_ChangeToDefaultOffestTime = platform::Time::time() + state->EntryOffset.EntryOffsetDuration;
        // The state's own offset has to fade in from nothing once the entry offset is over.
        m_LerpedOffset = 0;
    }
    // Here the state being left decides: coming out of aim softens the enter force, going into aim
    // does not.
    const float scale = previous == aim ? kAimForceScale : 1;
    m_RotationSpring->AddForce(state->EnterForce * scale);
    m_PositionSpring->AddForce(state->PosEnterForce * scale);
}

void EquipmentPhysicsHandler::FixedUpdate() {
    if (!m_Physics || !m_PositionSpring) return;
    // The sums start from zero on each step, otherwise the forces of earlier steps would pile up.
    m_StatePosition = Vector3(0);
    m_StateRotation = Vector3(0);
    TrySetState(ChooseState(*m_Physics));
    // Set by now in every case: either TrySetState stored the choice, or it was already current.
    const EquipmentMotionState& state = *m_CurrentState;
    ApplyOffset(state);
    ApplyBob(state);
    ApplySway(*m_Physics);
    ApplyNoise(state);
    // Scales the summed offset, bob and noise only; sway has gone to the springs already.
    const float multiplier = m_SpringController.SpringForceMultiplier;
    m_PositionSpring->AddForce(m_StatePosition * multiplier);
    m_RotationSpring->AddForce(m_StateRotation * multiplier);
    for (Spring* spring : {&*m_PositionSpring, &*m_RotationSpring, &*m_PosRecoilSpring, &*m_RotRecoilSpring})
        spring->FixedUpdate();
}

void EquipmentPhysicsHandler::Update() {
    if (!m_PositionSpring) return;
    // The overriding springs go before the recoil springs, which add to the same pivot; the other
    // way round, the recoil would be overwritten.
    for (Spring* spring : {&*m_PositionSpring, &*m_RotationSpring, &*m_PosRecoilSpring, &*m_RotRecoilSpring})
        spring->Update();
}

// Gives no offset during a reload, so the springs are not pulled toward the state's pose
// meanwhile.
void EquipmentPhysicsHandler::ApplyOffset(const EquipmentMotionState& state) {
    Varnholt::Player* player = Player();
    if (!state.Offset.Enabled || (player && player->Reload.Active())) return;
    const EquipmentMotionState::EntryOffsetModule& entry = state.EntryOffset;
    // Three cases: no entry offset, so the state's own applies at once; entry time still running,
    // so only the entry offset applies; entry over, so the own offset fades in.
    if (!entry.Enabled) {
        m_StatePosition += state.Offset.PositionOffset * kOffsetPosition;
        m_StateRotation += state.Offset.RotationOffset * kOffsetRotation;
    } else if (platform::Time::time() < m_ChangeToDefaultOffestTime) {
        m_StatePosition += entry.Offset.PositionOffset * kOffsetPosition;
        m_StateRotation += entry.Offset.RotationOffset * kOffsetRotation;
    } else {
        // Covers a fixed share of what is left on each step. With a speed of 4 and a step of 0.02
        // s the share is 0.08, giving 0.08, then 0.1536, nearing 1 without passing it. The clamp
        // stops a long step from overshooting.
        m_LerpedOffset +=
            (1 - m_LerpedOffset) * std::clamp(platform::Time::deltaTime() * entry.LerpToOffsetSpeed, 0.f, 1.f);
        m_StatePosition += state.Offset.PositionOffset * m_LerpedOffset * kOffsetPosition;
        m_StateRotation += state.Offset.RotationOffset * m_LerpedOffset * kOffsetRotation;
    }
}

void EquipmentPhysicsHandler::ApplyBob(const EquipmentMotionState& state) {
    // Aiming while nearly still stops the bob, so the sights stay steady.
    if (!state.Bob.Enabled || (Aiming() && SquaredSpeed() < kStillSpeedSqr)) return;
    Varnholt::Player* player = Player();
    if (m_StateToVisualize) {
        const float before = m_CurrentBobParam;
        // A preview has no step cycle to follow, so the phase runs by time: at speed 3 and a step
        // of 0.02 s it gains 0.12 radians.
        m_CurrentBobParam += m_VisualizationSpeed * platform::Time::fixedDeltaTime() * 2;
        // One full turn holds two steps, one at half a turn and one at its end.
        if (before < kPi && m_CurrentBobParam >= kPi) On_StepTaken();
        if (m_CurrentBobParam >= 2 * kPi) {
            // Subtracting instead of zeroing keeps the overshoot, so the rhythm does not drift.
            m_CurrentBobParam -= 2 * kPi;
            On_StepTaken();
        }
    } else {
        // Each foot takes half of the turn: a cycle of 0.5 gives half of pi on one foot and one
        // and a half pi on the other.
        m_CurrentBobParam = (player ? player->MoveCycle.Val() : 0) * kPi + (m_LastFootDown ? kPi : 0);
    }
    const float p = m_CurrentBobParam;
    const float po = m_SpringController.PositionBobOffset;
    const float ro = m_SpringController.RotationBobOffset;
    const Vector3& pa = state.Bob.PositionAmplitude;
    const Vector3& ra = state.Bob.RotationAmplitude;
    m_StatePosition.x -= pa.x * kBobPosition * std::cos(p + po);
    // Height and pitch use the doubled phase, so they swing once per step, while the other axes
    // swing once per pair of steps.
    m_StatePosition.y += pa.y * kBobPosition * std::cos(2 * p + po);
    m_StatePosition.z += pa.z * kBobPosition * std::cos(p + po);
    m_StateRotation.x += ra.x * kBobRotation * std::cos(2 * p + ro);
    m_StateRotation.y += ra.y * kBobRotation * std::cos(p + ro);
    m_StateRotation.z += ra.z * kBobRotation * std::cos(p + ro);
}

// Pushes the placing springs by look input, vertical speed and strafing. The forces go straight
// in, past SpringForceMultiplier.
void EquipmentPhysicsHandler::ApplySway(const EquipmentPhysicsInfo& physics) {
    Varnholt::Player* player = Player();
    if (!player) return;
    const SwayModule& sway = physics.Sway;
    const float step = platform::Time::fixedDeltaTime();
    const float d = step * (Aiming() ? sway.AimMultiplier : 1);
    const platform::Vector2 look = player->LookInput.Val() * sway.LookInputMultiplier;
    const float lookLength = glm::length(look);
    // Shortens a fast look to the limit but keeps its direction: with a limit of 5, (6, 8) has
    // length 10 and becomes (3, 4).
    const platform::Vector2 a =
        lookLength > sway.MaxLookInput && lookLength > 0 ? look * (sway.MaxLookInput / lookLength) : look;
    // Turned into the handler's own axes, so x is sideways and z is forward wherever the player
    // faces. A speed of 3 comes out as 0.05.
    const Vector3 l = transform().InverseTransformDirection(player->Velocity.Val() / 60.f);
    m_PositionSpring->AddForce(Vector3(a.x * sway.LookPositionSway.x * 0.125f, a.y * sway.LookPositionSway.y * -0.125f,
                                       a.y * sway.LookPositionSway.z * -0.125f) * d);
    m_RotationSpring->AddForce(Vector3(a.y * sway.LookRotationSway.x * 1.25f, a.x * sway.LookRotationSway.y * -1.25f,
                                       a.x * sway.LookRotationSway.z * -1.25f) * d);
    float vertical = player->Velocity.Val().y;
    // A vertical speed of 1.2 counts as none, one of -4 passes in full.
    if (std::abs(vertical) < kFallSwayDeadZone) vertical = 0;
    const float fx = step * vertical * sway.FallSway.x * 0.2f;
    const float fy = step * vertical * sway.FallSway.y * 0.2f;
    const float fz = std::max(0.f, sway.FallSway.z);
    // On the ground x and y are scaled by 30 times the step, which at 0.02 s is 0.6 of their
    // strength in the air.
    if (player->IsGrounded.Val())
        m_RotationSpring->AddForce(Vector3(30 * step * fx, 30 * step * fy, fz));
    else
        m_RotationSpring->AddForce(Vector3(fx, fy, fz));
    // The absolute value makes strafing left and right push the same way vertically; the pitch in
    // the rotation force below works alike.
    m_PositionSpring->AddForce(Vector3(l.x * sway.StrafePositionSway.x * 0.08f,
                                       -std::abs(l.x * sway.StrafePositionSway.y * 0.08f),
                                       -l.z * sway.StrafePositionSway.z * 0.08f) * d);
    m_RotationSpring->AddForce(Vector3(-std::abs(l.x * sway.StrafeRotationSway.x * 8),
                                       -l.x * sway.StrafeRotationSway.y * 8, l.x * sway.StrafeRotationSway.z * 8) * d);
}

void EquipmentPhysicsHandler::ApplyNoise(const EquipmentMotionState& state) {
    const NoiseModule& noise = state.Noise;
    if (!noise.Enabled) return;
    // Drawn anew on each step, so a larger MaxJitter makes the sample point jump further; at 0 the
    // noise just glides along with time.
    const float j = platform::Random::Shared().Range(0.f, noise.MaxJitter);
    const float t = platform::Time::time() * noise.NoiseSpeed;
    // The shifts of 1 and 2 give the axes different values. Taking off 0.5 lets the noise push to
    // both sides.
    const Vector3 sample(platform::PerlinNoise::Sample(j, t) - 0.5f, platform::PerlinNoise::Sample(j + 1, t) - 0.5f,
                         platform::PerlinNoise::Sample(j + 2, t) - 0.5f);
    m_StatePosition += sample * noise.PosNoiseAmplitude / 1000.f;
    m_StateRotation += sample * noise.RotNoiseAmplitude / 10.f;
}

// Called by the player's step event and, during a preview, by ApplyBob.
void EquipmentPhysicsHandler::On_StepTaken() {
    if (m_Physics && SquaredSpeed() > kMovingSpeedSqr) {
        Varnholt::Player* player = Player();
        const SpringForceModule* module = nullptr;
        // A previewed prone state takes the walk force, whatever the player's own activities are.
        const bool previewProne = m_StateToVisualize == &m_Physics->ProneState;
        if (player && ((player->Walk.Active() && !player->Run.Active()) || previewProne))
            module = &m_Physics->WalkStepForce;
        else if (player && player->Crouch.Active())
            module = &m_Physics->CrouchStepForce;
        else if (player && player->Run.Active())
            module = &m_Physics->RunStepForce;
        // Stays null when no activity matched, which ApplyStepForce accepts.
        ApplyStepForce(module);
    }
    // The foot changes even when no force was given, because ApplyBob needs it: a cycle that ends
    // at 1 stops at pi, and after the change a cycle of 0 starts at pi, so the phase does not
    // jump.
    m_LastFootDown = m_LastFootDown ? 0 : 1;
}

// Steps do not shake the equipment while aiming, even with a module given.
void EquipmentPhysicsHandler::ApplyStepForce(const SpringForceModule* module) {
    if (!module || !module->Enabled || Aiming()) return;
    m_PositionSpring->AddDistributedForce(module->PositionForce * kStepPosition);
    m_RotationSpring->AddDistributedForce(module->RotationForce * kStepRotation);
}

// Unlike steps and landings, a jump pushes just as hard while aiming.
void EquipmentPhysicsHandler::On_Jump() {
    if (!m_Physics || !m_PositionSpring || !m_Physics->Jump.Enabled) return;
    m_PositionSpring->AddDistributedForce(m_Physics->Jump.PositionForce * 0.01f);
    m_RotationSpring->AddDistributedForce(m_Physics->Jump.RotationForce * 0.1f);
}

void EquipmentPhysicsHandler::On_FallImpact(float impactSpeed) {
    if (!m_Physics || !m_PositionSpring || !m_Physics->FallImpact.Enabled) return;
    // An impact of 10 while aiming counts as 5: position forces are then multiplied by 0.0005,
    // rotation forces by 5.
    const float s = impactSpeed * (Aiming() ? 0.5f : 1);
    m_PositionSpring->AddDistributedForce(m_Physics->FallImpact.PositionForce * (s * kStepPosition));
    m_RotationSpring->AddDistributedForce(m_Physics->FallImpact.RotationForce * s);
}

// Settings given before Start has built the springs are dropped, not kept for later.
void EquipmentPhysicsHandler::AdjustRecoilSprings(const SpringSettings& settings) {
    if (!m_PosRecoilSpring) return;
    m_PosRecoilSpring->Adjust(settings.Position);
    m_RotRecoilSpring->Adjust(settings.Rotation);
}

// Acts on the recoil spring alone, so a change of state does not alter its stiffness. A
// distribution of 0 or 1 gives the whole force at once; from 2 on, the spring is asked to spread
// it.
void EquipmentPhysicsHandler::ApplyPositionRecoil(const Vector3& force, int distribution) {
    if (!m_PosRecoilSpring) return;
    if (distribution < 2)
        m_PosRecoilSpring->AddForce(force);
    else
        m_PosRecoilSpring->AddDistributedForce(force, distribution);
}

// Follows the same rule for the distribution as the position recoil, on a spring of its own, so
// the two can be spread differently.
void EquipmentPhysicsHandler::ApplyRotationRecoil(const Vector3& force, int distribution) {
    if (!m_RotRecoilSpring) return;
    if (distribution < 2)
        m_RotRecoilSpring->AddForce(force);
    else
        m_RotRecoilSpring->AddDistributedForce(force, distribution);
}

}  // namespace Varnholt::Equipment
