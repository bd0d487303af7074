/*
 * Moves the player's character controller and publishes the resulting state for the rest of the
 * actor. Each frame it first applies the velocity worked out in the frame before, then handles
 * landing and ceiling hits, computes the next velocity from the input, and last sets the grounded
 * state and real velocity. That velocity, m_DesiredVelocityLocal, is in the body's own space and
 * is shared by walking, air control, sliding and jumping. Run, crouch and prone are granted or
 * refused by tryers that also select the state module giving speed and step length; no module
 * means plain walking.
 */
#include "framework/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Player.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcNoise.h"
#include "platform/physics/Physics.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerMovement>().done();

using platform::Vector3;
using Q = platform::QueryTriggerInteraction;

// The ray starts 1 above the position and is 3 long, so it finds ground up to 2 below the feet as
// well as ground they are slightly sunk into.
constexpr float kSpawnRayHeight = 1;
constexpr float kSpawnRayLength = 3;
constexpr float kSpawnLift = 0.08f;
// Compared with a squared speed, so the limit is a speed of about 0.22.
constexpr float kWalkThreshold = 0.05f;

float HorizontalLength(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
}  // namespace

void PlayerMovement::CoreMovementModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "Acceleration", Acceleration);
    Field(v, "Damping", Damping);
    Field(v, "AirborneControl", AirborneControl);
    Field(v, "StepLength", StepLength);
    Field(v, "ForwardSpeed", ForwardSpeed);
    Field(v, "BackSpeed", BackSpeed);
    Field(v, "SideSpeed", SideSpeed);
    Field(v, "SlopeSpeedMult", SlopeSpeedMult);
    Field(v, "AntiBumpFactor", AntiBumpFactor);
    Field(v, "HeadBounceFactor", HeadBounceFactor);
}

void PlayerMovement::MovementStateModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "SpeedMultiplier", SpeedMultiplier);
    Field(v, "StepLength", StepLength);
}

void PlayerMovement::LowerHeightStateModule::Reflect(platform::FieldVisitor& v) {
    MovementStateModule::Reflect(v);
    Field(v, "ControllerHeight", ControllerHeight);
    Field(v, "TransitionDuration", TransitionDuration);
}

void PlayerMovement::JumpStateModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "JumpHeight", JumpHeight);
    Field(v, "JumpTimer", JumpTimer);
}

void PlayerMovement::SlidingStateModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "SlideTreeshold", SlideTreeshold);
    Field(v, "SlideSpeed", SlideSpeed);
}

void PlayerMovement::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Controller", m_Controller);
    Field(v, "m_ObstacleCheckMask", m_ObstacleCheckMask);
    Field(v, "m_Gravity", m_Gravity);
    Field(v, "m_CoreMovement", m_CoreMovement);
    Field(v, "m_RunState", m_RunState);
    Field(v, "m_CrouchState", m_CrouchState);
    Field(v, "m_ProneState", m_ProneState);
    Field(v, "m_JumpState", m_JumpState);
    Field(v, "m_SlidingState", m_SlidingState);
    Field(v, "m_RunNoiseRadius", m_RunNoiseRadius);
    Field(v, "m_WalkNoiseRadius", m_WalkNoiseRadius);
    Field(v, "m_CrouchNoiseRadius", m_CrouchNoiseRadius);
    Field(v, "m_ProneNoiseRadius", m_ProneNoiseRadius);
    Field(v, "m_LandingNoisePerSpeed", m_LandingNoisePerSpeed);
}

bool PlayerMovement::IsGrounded() const {
    return m_Controller && m_Controller->isGrounded();
}

Vector3 PlayerMovement::Velocity() const {
    return m_Controller ? m_Controller->velocity() : Vector3(0);
}

float PlayerMovement::SlopeLimit() const {
    return m_Controller ? m_Controller->slopeLimit : 0.f;
}

// ---- Lifecycle --------------------------------------------------------------------------------

void PlayerMovement::Awake() {
    // Starts on the ground below, not wherever the spawn left the feet.
    platform::Physics::SyncTransforms();
    platform::RaycastHit hit;
    const Vector3 origin = transform().position() + platform::math::kUp * kSpawnRayHeight;
    if (platform::Physics::Raycast(origin, -platform::math::kUp, hit, kSpawnRayLength,
                                   platform::Physics::AllLayers, Q::Ignore))
        transform().SetPosition(hit.point + platform::math::kUp * kSpawnLift);
}

void PlayerMovement::Start() {
    // The standing height, taken before any crouch can change it; standing up returns to this
    // value.
    if (m_Controller) m_DefaultHeight = m_Controller->height;
    m_CurrentStepLength = m_CoreMovement.StepLength;
    Varnholt::Player* player = Player();
    if (!player) return;
    player->IsGrounded.AddChangeListener({this, &PlayerMovement::OnGroundingStateChanged});
    // The tryers decide whether a request takes effect and prepare the movement for it, so
    // returning true from one also means its changes have been made.
    player->Run.SetStartTryer({this, &PlayerMovement::Try_Run});
    player->Run.AddStopListener({this, &PlayerMovement::StopRun});
    player->Jump.SetStartTryer({this, &PlayerMovement::Try_Jump});
    player->Crouch.SetStartTryer([this] { return Try_ToggleCrouch(&m_CrouchState); });
    player->Crouch.SetStopTryer([this] { return Try_ToggleCrouch(nullptr); });
    player->Prone.SetStartTryer([this] { return Try_ToggleProne(&m_ProneState); });
    player->Prone.SetStopTryer([this] { return Try_ToggleProne(nullptr); });
    player->Death.AddListener({this, &PlayerMovement::OnDeath});
}

void PlayerMovement::Update() {
    Varnholt::Player* player = Player();
    platform::CharacterController* controller = m_Controller.get();
    if (!player || !controller) return;
    const float dt = platform::Time::deltaTime();

    // Uses the velocity left by the previous frame; the one computed below takes effect in the
    // next move.
    m_CollisionFlags = controller->Move(Displacement(dt));

    // Must come before the new velocity is computed, because Land reads the falling speed from the
    // old one. m_PreviouslyGrounded still holds last frame's state, so this runs on touching down
    // and not on each grounded frame.
    if ((m_CollisionFlags & platform::CollisionFlags::Below) && !m_PreviouslyGrounded) Land();
    // Turns upward motion into a fall: rising at 4 with a factor of 0.5 becomes -2. The test for a
    // positive speed keeps a second contact from flipping it up again.
    if ((m_CollisionFlags & platform::CollisionFlags::Above) && !controller->isGrounded() &&
        m_DesiredVelocityLocal.y > 0)
        m_DesiredVelocityLocal.y *= -m_CoreMovement.HeadBounceFactor;

    const Vector3 target = CalcTargetVelocity(player->MoveInput.Val());
    // A jump that has started but not yet left the ground gets neither update. The grounded one
    // would blend its upward speed back towards 0.
    if (!controller->isGrounded())
        AirborneMovement(target, dt);
    else if (!player->Jump.Active())
        GroundedMovement(target, dt);

    // Landing listeners have run by now; the rest of the actor reads the frame's state from here.
    const bool grounded = controller->isGrounded();
    player->IsGrounded.Set(grounded);
    player->Velocity.Set(controller->velocity());
    // Set last, since both Land and AirborneMovement compare the new state with the old one.
    m_PreviouslyGrounded = grounded;
}

void PlayerMovement::OnControllerColliderHit(const platform::ControllerColliderHit& hit) {
    // Keeps the normal of the latest contact until another replaces it; it is the slope used by
    // GroundedMovement and UpdateSliding.
    m_SurfaceNormal = hit.normal;
}

// ---- The frame's motion -----------------------------------------------------------------------

Vector3 PlayerMovement::Displacement(float dt) {
    const platform::Transform& t = transform();
    // In the air the vertical speed is used as it is, so jumps and falls follow gravity without
    // the ground pressure below.
    if (!m_Controller->isGrounded()) return t.TransformDirection(m_DesiredVelocityLocal * dt);
    const Vector3 world = t.TransformDirection(m_DesiredVelocityLocal);
    // Pressed onto the ground so that steps down and slopes do not make it hop.
    const float y = Player()->Jump.Active() ? world.y * dt : -m_CoreMovement.AntiBumpFactor;
    // Here y is already a distance for this frame, which is why only x and z are scaled by the
    // frame time. The anti-bump value is thus the same push per frame at any frame rate.
    return {world.x * dt, y, world.z * dt};
}

void PlayerMovement::Land() {
    Varnholt::Player& player = *Player();
    if (player.Jump.Active()) player.Jump.ForceStop();
    // Read before y is cleared below. Falling at 6 sends an impact of 6, and the noise radius
    // grows in proportion.
    const float impact = std::fabs(m_DesiredVelocityLocal.y);
    player.FallImpact.Send(impact);
    platform::NpcNoise::Emit(transform().position(), impact * m_LandingNoisePerSpeed, platform::NoiseKind::Landing);
    // Starts the pause that Try_Jump demands before the next jump.
    m_LastLandTime = platform::Time::time();
    // The fall ends here and the horizontal speed carries on: the air cap already keeps a jump
    // from gaining speed, and cutting it here made every jump stick.
    m_DesiredVelocityLocal.y = 0;
}

Vector3 PlayerMovement::CalcTargetVelocity(platform::Vector2 moveInput) {
    // Shortens diagonals but leaves partial input alone: (1, 1) becomes about (0.71, 0.71), while
    // (0, 0.5) still means half speed.
    if (glm::dot(moveInput, moveInput) > 1) moveInput = glm::normalize(moveInput);
    if (moveInput == platform::Vector2(0)) return Vector3(0);
    const Varnholt::Player& player = *Player();

    const bool backward = moveInput.y < 0;
    // Backward wins over sideways, and any sideways part selects the side speed, even when also
    // moving forward.
    float speed = backward ? m_CoreMovement.BackSpeed
                           : (moveInput.x != 0 ? m_CoreMovement.SideSpeed : m_CoreMovement.ForwardSpeed);
    // For a run the module's SpeedMultiplier is the speed itself, while for crouch and prone it is
    // a factor. A value of 6 runs at 6, whereas 0.5 on a walking speed of 3 gives 1.5.
    if (player.Run.Active()) {
        // Running does not speed up walking backwards.
        if (!backward && m_CurrentMovementState) speed = m_CurrentMovementState->SpeedMultiplier;
    } else if (m_CurrentMovementState) {
        speed *= m_CurrentMovementState->SpeedMultiplier;
    }
    speed *= player.MovementSpeedFactor.Val();
    return Vector3(moveInput.x, 0, moveInput.y) * speed;
}

void PlayerMovement::AirborneMovement(const Vector3& target, float dt) {
    // True just for the first frame in the air, when the take-off speed is fixed for the rest of
    // the flight. A jump keeps the upward speed that Try_Jump gave it.
    if (m_PreviouslyGrounded) {
        // Walked off a ledge: the fall starts from rest.
        if (!Player()->Jump.Active()) m_DesiredVelocityLocal.y = 0;
        m_TakeOffSpeed = HorizontalLength(m_DesiredVelocityLocal);
    }
    m_DesiredVelocityLocal += target * m_CoreMovement.Acceleration * m_CoreMovement.AirborneControl * dt;
    m_DesiredVelocityLocal.y -= m_Gravity * dt;
    // Air control steers, and may bring a slow take-off up to the input's speed, but never adds to it.
    const float cap = std::max(m_TakeOffSpeed, HorizontalLength(target));
    const float speed = HorizontalLength(m_DesiredVelocityLocal);
    // Scales x and z alike, so the direction is kept. After taking off at 6 with an input speed of
    // 3, a steered speed of 6.5 is cut back to 6; a jump from standing may reach 3.
    if (speed > cap && speed > 0) {
        m_DesiredVelocityLocal.x *= cap / speed;
        m_DesiredVelocityLocal.z *= cap / speed;
    }
}

void PlayerMovement::GroundedMovement(Vector3 target, float dt) {
    Varnholt::Player& player = *Player();
    // Before the first contact the normal is zero and has no angle, so the ground counts as flat.
    const float slopeAngle =
        m_SurfaceNormal == Vector3(0) ? 0.f : platform::math::Angle(platform::math::kUp, m_SurfaceNormal);
    const float slopeLimit = SlopeLimit();
    // The curve is read at the share of the slope limit: 18 degrees with a limit of 45 reads it at
    // 0.4. A limit of 0 reads it at 0 instead of dividing by it.
    target *= m_CoreMovement.SlopeSpeedMult.Evaluate(slopeLimit > 0 ? slopeAngle / slopeLimit : 0.f);

    // Measured after the slope factor, so a slope that reduces the target to 0 counts as standing
    // still: damping applies and a run ends.
    const float targetSqr = glm::dot(target, target);
    // The share of the gap to the target closed this frame: a rate of 5 at 0.02 seconds closes a
    // tenth. The clamp keeps a long frame from overshooting.
    const float blend =
        platform::math::Clamp01((targetSqr > 0 ? m_CoreMovement.Acceleration : m_CoreMovement.Damping) * dt);
    m_DesiredVelocityLocal = platform::math::LerpUnclamped(m_DesiredVelocityLocal, target, blend);

    UpdateWalk(targetSqr);
    if (player.Run.Active() && (targetSqr == 0 || player.MoveInput.Val().y < 0 || player.Stamina.Is(0.f)))
        player.Run.ForceStop();
    // Follows the blend so that the slide is added on top of the walking velocity.
    if (m_SlidingState.Enabled) UpdateSliding(slopeAngle, dt);
    UpdateMoveCycle(dt);
}

void PlayerMovement::UpdateWalk(float targetSqr) {
    Varnholt::Player& player = *Player();
    const bool otherGait = player.Run.Active() || player.Crouch.Active() || player.Prone.Active();
    // At exactly the threshold neither branch applies and the walk stays as it is. Another gait
    // ends the walk even at full speed.
    if (targetSqr > kWalkThreshold && !player.Walk.Active() && !otherGait)
        player.Walk.ForceStart();
    else if (player.Walk.Active() && (targetSqr < kWalkThreshold || otherGait))
        player.Walk.ForceStop();
}

void PlayerMovement::UpdateSliding(float slopeAngle, float dt) {
    const Varnholt::Player& player = *Player();
    // The normal minus up points downhill and down: a 45 degree slope gives about 0.71 sideways
    // and -0.29 vertically. Steeper ground therefore builds up speed faster. Any move input stops
    // the build-up and lets the slide fade, by a fifth per frame at 0.02 seconds.
    if (slopeAngle > m_SlidingState.SlideTreeshold && player.MoveInput.Val() == platform::Vector2(0))
        m_SlideVelocity += (m_SurfaceNormal - platform::math::kUp) * m_SlidingState.SlideSpeed * dt;
    else
        m_SlideVelocity = platform::math::Lerp(m_SlideVelocity, Vector3(0), platform::math::Clamp01(dt * 10));
    // The slide is kept in world space so that turning the body does not turn it, and is converted
    // just for adding.
    m_DesiredVelocityLocal += transform().InverseTransformDirection(m_SlideVelocity);
}

void PlayerMovement::UpdateMoveCycle(float dt) {
    Varnholt::Player& player = *Player();
    m_DistMovedSinceLastCycleEnded += glm::length(m_DesiredVelocityLocal) * dt;
    const float targetStepLength =
        m_CurrentMovementState ? m_CurrentMovementState->StepLength : m_CoreMovement.StepLength;
    // Changes by at most 1 per second, so going from a step of 2 to one of 1.5 takes half a second
    // and the step rhythm does not jump.
    m_CurrentStepLength = platform::math::MoveTowards(m_CurrentStepLength, targetStepLength, dt);
    // Guards the division below.
    if (m_CurrentStepLength <= 0) return;
    if (m_DistMovedSinceLastCycleEnded > m_CurrentStepLength) {
        // Subtracts the step and does not reset to 0, so the remainder counts towards the next
        // one: 2.1 moved with a step of 2 leaves 0.1, a cycle of 0.05.
        m_DistMovedSinceLastCycleEnded -= m_CurrentStepLength;
        player.MoveCycleEnded.Send();
        platform::NpcNoise::Emit(transform().position(), FootstepNoiseRadius(), platform::NoiseKind::Footstep);
    }
    player.MoveCycle.Set(m_DistMovedSinceLastCycleEnded / m_CurrentStepLength);
}

float PlayerMovement::FootstepNoiseRadius() {
    const Varnholt::Player& player = *Player();
    if (player.Prone.Active()) return m_ProneNoiseRadius;
    if (player.Crouch.Active()) return m_CrouchNoiseRadius;
    return player.Run.Active() ? m_RunNoiseRadius : m_WalkNoiseRadius;
}

// ---- Tryers and listeners ---------------------------------------------------------------------

bool PlayerMovement::Try_Run() {
    const Varnholt::Player& player = *Player();
    // Starting needs 15 stamina, while a run under way lasts until 0. The gap keeps an exhausted
    // player from starting and stopping in quick turns.
    const bool refused = !m_RunState.Enabled || player.Stamina.Val() < 15 || player.MoveInput.Val().y < 0 ||
                         !player.IsGrounded.Val() || player.Crouch.Active() || player.Aim.Active() ||
                         player.Prone.Active();
    if (refused) return false;
    m_CurrentMovementState = &m_RunState;
    return true;
}

void PlayerMovement::StopRun() {
    // Cannot wipe out a crouch or prone module, because those stances and a run refuse each other.
    m_CurrentMovementState = nullptr;
}

bool PlayerMovement::Try_Jump() {
    Varnholt::Player& player = *Player();
    // From a lowered stance the press is spent on rising and the jump is refused; it takes another
    // press to jump.
    if (player.Crouch.Active()) {
        player.Crouch.TryStop();
        return false;
    }
    if (player.Prone.Active()) {
        // Where there is no room to stand up fully, crouching is tried as the lower step.
        if (!player.Prone.TryStop()) player.Crouch.TryStart(false);
        return false;
    }
    const bool canJump = m_JumpState.Enabled && IsGrounded() &&
                         platform::Time::time() > m_LastLandTime + m_JumpState.JumpTimer;
    if (!canJump) return false;
    // The speed that gravity uses up exactly at JumpHeight: gravity 20 and height 1 give the root
    // of 40, about 6.3.
    m_DesiredVelocityLocal.y = std::sqrt(2 * m_Gravity * m_JumpState.JumpHeight);
    return true;
}

// Serves both start and stop. The argument is not used; the direction comes from whether the
// crouch is active.
bool PlayerMovement::Try_ToggleCrouch(const LowerHeightStateModule*) {
    Varnholt::Player& player = *Player();
    if (!m_CrouchState.Enabled) return false;
    if (!Try_ChangeControllerHeight(player.Crouch.Active() ? nullptr : &m_CrouchState)) return false;
    // Comes after the height change, so a refusal leaves the old stance intact. Forced, because
    // the stop tryer of prone would ask for standing height.
    if (player.Prone.Active()) player.Prone.ForceStop();
    return true;
}

// Mirrors Try_ToggleCrouch, with prone and crouch exchanged.
bool PlayerMovement::Try_ToggleProne(const LowerHeightStateModule*) {
    Varnholt::Player& player = *Player();
    if (!m_ProneState.Enabled) return false;
    if (!Try_ChangeControllerHeight(player.Prone.Active() ? nullptr : &m_ProneState)) return false;
    if (player.Crouch.Active()) player.Crouch.ForceStop();
    return true;
}

bool PlayerMovement::Try_ChangeControllerHeight(const LowerHeightStateModule* state) {
    const Varnholt::Player& player = *Player();
    const float now = platform::Time::time();
    // Zero means that no lowering has happened yet. Otherwise the change waits until the last
    // transition is over.
    if (m_NextTimeCanChangeHeight != 0 && now <= m_NextTimeCanChangeHeight) return false;
    if (!player.IsGrounded.Val() || player.Run.Active() || !m_Controller) return false;

    platform::CharacterController& controller = *m_Controller;
    const float target = state ? state->ControllerHeight : m_DefaultHeight;
    // Room matters only when growing: from 1.2 to 1.8 the 0.6 above the head must be free.
    if (target > controller.height && HeadRoomBlocked(controller.height, target - controller.height))
        return false;
    // Standing up sets no new wait, so the player may crouch again at once.
    if (state) m_NextTimeCanChangeHeight = now + state->TransitionDuration;
    controller.height = target;
    // Half the height keeps the capsule's bottom at the feet; with the old centre it would float
    // or sink.
    controller.center = Vector3(0, target / 2, 0);
    m_CurrentMovementState = state;
    return true;
}

// Anything but the player's own capsule above its head, within `rise`.
bool PlayerMovement::HeadRoomBlocked(float height, float rise) {
    // The position is at the feet, so the ray starts at the capsule's current top and covers the
    // space it would grow into.
    const platform::Ray ray{transform().position() + platform::math::kUp * height, platform::math::kUp};
    const int count =
        platform::Physics::RaycastNonAlloc(ray, m_HeadRoomHits, rise, m_ObstacleCheckMask, Q::Ignore);
    for (int i = 0; i < count; ++i)
        if (m_HeadRoomHits[i].collider != m_Controller.get()) return true;
    return false;
}

// Leaving the ground ends walking. A run carries on through the air (the grounded update and the
// input end it as on the ground), so that every kerb and small drop does not narrow the view.
void PlayerMovement::OnGroundingStateChanged(bool grounded) {
    // Landing needs nothing here; UpdateWalk starts the walk again when the player moves on the
    // ground.
    if (grounded) return;
    Player()->Walk.ForceStop();
}

void PlayerMovement::OnDeath() {
    // Stops the motion that would otherwise carry the body on after death, including the vertical
    // part.
    m_DesiredVelocityLocal = Vector3(0);
}

}  // namespace Varnholt
