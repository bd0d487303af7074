/*
 * Turns player state and events into forces on springs, and lets the springs pose the camera. Each
 * FixedUpdate with a preset picks a motion state, sums offset, bob and noise in m_StatePosition
 * and m_StateRotation, and hands the sums to the two state springs before all springs step.
 * LateUpdate then runs their frame update and releases queued forces that are due, while listeners
 * add kicks as events arrive. Awake must come first, since the springs are optionals dereferenced
 * without a check. m_CurrentState points into the preset, which must stay alive as long as it is
 * used.
 */
#include "framework/player/CameraPhysicsHandler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/actor/Player.h"
#include "platform/core/PerlinNoise.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<CameraPhysicsHandler>().done();

using platform::Vector3;
constexpr float kPi = std::numbers::pi_v<float>;
// Compared with squared speed, which saves a root; the limit itself is about 0.45 units per
// second.
constexpr float kMovingSpeedSqr = 0.2f;
constexpr float kSmoothing = 25;
// Forces are authored in friendlier units than the springs take per physics step.
constexpr float kOffsetPosition = 0.0001f, kOffsetRotation = 0.02f;
constexpr float kBobPosition = 0.0001f, kBobRotation = 0.001f;
constexpr float kStepPosition = 0.0001f, kStepRotation = 0.01f;
constexpr float kHitThreshold = -8, kHitScale = 80;
constexpr float kFallSwayDeadZone = 1.5f;
}  // namespace

void CameraPhysicsHandler::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_SpringController", m_SpringController);
    Field(v, "m_CameraPhysicsPreset", m_CameraPhysicsPreset);
}

void CameraPhysicsHandler::Awake() {
    // Comes before the player check because LateUpdate uses the springs even when there is no
    // player.
    CreateSprings();
    m_Shakes.reserve(8);
    m_QueuedCamForces.reserve(16);
    Varnholt::Player* player = Player();
    if (!player) return;
    player->FallImpact.AddListener({this, &CameraPhysicsHandler::OnFallImpact});
    player->Jump.AddStartListener({this, &CameraPhysicsHandler::OnJumpStart});
    player->MoveCycleEnded.AddListener({this, &CameraPhysicsHandler::OnStep});
    player->ChangeHealth.AddListener({this, &CameraPhysicsHandler::OnHit});
    player->Death.AddListener({this, &CameraPhysicsHandler::OnDeath});
    player->Respawn.AddListener({this, &CameraPhysicsHandler::OnRespawn});
    ShakeManager::ShakeEvent.AddListener({this, &CameraPhysicsHandler::OnShakeEvent});
    m_Registered = true;
}

void CameraPhysicsHandler::OnDestroy() {
    if (!m_Registered) return;
    // The event belongs to ShakeManager, not to the player, so it is detached before the player
    // check and not left behind when the player is gone.
    ShakeManager::ShakeEvent.RemoveListener({this, &CameraPhysicsHandler::OnShakeEvent});
    // The player may outlive its camera; it must not call a handler that is gone.
    Varnholt::Player* player = Player();
    if (!player) return;
    player->FallImpact.RemoveListener({this, &CameraPhysicsHandler::OnFallImpact});
    player->Jump.RemoveStartListener({this, &CameraPhysicsHandler::OnJumpStart});
    player->MoveCycleEnded.RemoveListener({this, &CameraPhysicsHandler::OnStep});
    player->ChangeHealth.RemoveListener({this, &CameraPhysicsHandler::OnHit});
    player->Death.RemoveListener({this, &CameraPhysicsHandler::OnDeath});
    player->Respawn.RemoveListener({this, &CameraPhysicsHandler::OnRespawn});
}

// The default tuning lasts only for the force pair: ChooseState retunes the state pair and
// AdjustRecoilSprings the recoil pair. SpringLerpSpeed is read once here, so a later change to it
// does not reach the recoil springs.
void CameraPhysicsHandler::CreateSprings() {
    using Type = Spring::Type;
    platform::Transform* t = &transform();
    const float recoilSmoothing = m_SpringController.SpringLerpSpeed;
    m_PositionSpring.emplace(Type::OverrideLocalPosition, t, Vector3(0), kSmoothing);
    m_RotationSpring.emplace(Type::OverrideLocalRotation, t, Vector3(0), kSmoothing);
    m_PositionSpring_Force.emplace(Type::AddToLocalPosition, t, Vector3(0), kSmoothing);
    m_RotationSpring_Force.emplace(Type::AddToLocalRotation, t, Vector3(0), kSmoothing);
    m_PositionSpring_Recoil.emplace(Type::AddToLocalPosition, t, Vector3(0), recoilSmoothing);
    m_RotationSpring_Recoil.emplace(Type::AddToLocalRotation, t, Vector3(0), recoilSmoothing);
    m_PositionShakeSpring.emplace(Type::AddToLocalPosition, t, Vector3(0), kSmoothing);
    m_RotationShakeSpring.emplace(Type::AddToLocalRotation, t, Vector3(0), kSmoothing);
    for (Spring* spring : {&*m_PositionSpring, &*m_RotationSpring, &*m_PositionSpring_Force,
                           &*m_RotationSpring_Force, &*m_PositionSpring_Recoil, &*m_RotationSpring_Recoil})
        spring->Adjust(Spring::Data::Default());
    const SpringSettings shake = m_CameraPhysicsPreset
                                     ? m_CameraPhysicsPreset->CameraShakes.ShakeSpringSettings
                                     : SpringSettings::Default();
    m_PositionShakeSpring->Adjust(shake.Position);
    m_RotationShakeSpring->Adjust(shake.Rotation);
}

// In table order: the override springs set the pose, the others add to it.
void CameraPhysicsHandler::ForEachSpring(void (Spring::*step)()) {
    ((*m_PositionSpring).*step)();
    ((*m_RotationSpring).*step)();
    ((*m_PositionSpring_Force).*step)();
    ((*m_RotationSpring_Force).*step)();
    ((*m_PositionSpring_Recoil).*step)();
    ((*m_RotationSpring_Recoil).*step)();
    ((*m_PositionShakeSpring).*step)();
    ((*m_RotationShakeSpring).*step)();
}

// Does not check Player(), so callers must know there is one, as FixedUpdate does.
float CameraPhysicsHandler::SquaredSpeed() {
    const Vector3& velocity = Player()->Velocity.Val();
    return glm::dot(velocity, velocity);
}

// ---- Physics step -----------------------------------------------------------------------------

void CameraPhysicsHandler::FixedUpdate() {
    if (!PhysicsEnabled || !Player()) return;
    // Without a preset the state forces are left out, but the springs still step, so kicks given
    // through AddPositionForce and AddRotationForce play on.
    if (const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.get()) {
        m_StatePosition = Vector3(0);
        m_StateRotation = Vector3(0);
        // Must precede the calls below, which dereference m_CurrentState; after it the pointer is
        // never null.
        ChooseState(*preset);
        ApplyOffset(*m_CurrentState);
        ApplyBobs(*m_CurrentState, *preset);
        ApplySway(preset->Sway);
        ApplyNoise(*m_CurrentState, *preset);
        // SpringForceMultiplier scales only these sums. ApplySway has already put its forces on
        // the springs unscaled.
        m_PositionSpring->AddForce(m_StatePosition * m_SpringController.SpringForceMultiplier);
        m_RotationSpring->AddForce(m_StateRotation * m_SpringController.SpringForceMultiplier);
    }
    ForEachSpring(&Spring::FixedUpdate);
    UpdateShakes();
}

// The order of tests is the priority: running, crouching, prone, walking, then idle. Run and Walk
// count only while the player really moves, so holding run at a standstill while crouched gives
// the crouch state.
void CameraPhysicsHandler::ChooseState(const CameraPhysicsPreset& preset) {
    const Varnholt::Player& player = *Player();
    const float speedSqr = SquaredSpeed();
    const CameraMotionState* state = &preset.IdleState;
    if (player.Run.Active() && speedSqr > kMovingSpeedSqr)
        state = &preset.RunState;
    else if (player.Crouch.Active())
        state = &preset.CrouchState;
    else if (player.Prone.Active())
        state = &preset.ProneState;
    else if (player.Walk.Active() && speedSqr > kMovingSpeedSqr)
        state = &preset.WalkState;
    if (state == m_CurrentState) return;
    // Exit forces are queued before enter forces, and LateUpdate releases due entries in queue
    // order. The first choice has no old state and so plays enter forces alone.
    if (m_CurrentState) PlayDelayedCameraForces(m_CurrentState->ExitForces);
    m_PositionSpring->Adjust(state->SpringSettings.Position);
    m_RotationSpring->Adjust(state->SpringSettings.Rotation);
    PlayDelayedCameraForces(state->EnterForces);
    m_CurrentState = state;
}

// The sums start from zero each physics step, so this is a steady push and not a single kick. It
// drops out during a reload, which lets the springs move back from the offset.
void CameraPhysicsHandler::ApplyOffset(const CameraMotionState& state) {
    if (!state.Offset.Enabled || Player()->Reload.Active()) return;
    m_StatePosition += state.Offset.PositionOffset * kOffsetPosition;
    m_StateRotation += state.Offset.RotationOffset * kOffsetRotation;
}

void CameraPhysicsHandler::ApplyBobs(const CameraMotionState& state, const CameraPhysicsPreset& preset) {
    const Varnholt::Player& player = *Player();
    if (state.Bob.Enabled) {
        // One step is half a cycle; the other foot plays the other half.
        m_CurrentMovingBobParam = player.MoveCycle.Val() * kPi + (m_LastFootDown == 1 ? kPi : 0.f);
        ApplyBob(m_CurrentMovingBobParam, state.Bob, 1);
    }
    if (player.Aim.Active()) {
        // The aiming bob runs on time instead of steps, and its phase carries over from one aim to
        // the next. Subtracting a full turn keeps the phase small without a visible jump: 6.30
        // becomes about 0.017, where the cosines have the same value.
        m_CurrentStaticBobParam += preset.AimState.Bob.BobSpeed * platform::Time::fixedDeltaTime();
        if (m_CurrentStaticBobParam > 2 * kPi) m_CurrentStaticBobParam -= 2 * kPi;
        ApplyBob(m_CurrentStaticBobParam, preset.AimState.Bob, AimHeadbobMod);
    }
}

// Vertical position and x rotation use 2 * p, so they repeat on every step, while the other axes
// need two steps. With a zero offset, going from p = 0 to p = pi turns cos(p) from 1 to -1 but
// leaves cos(2p) at 1: the camera swings to the other side and is at the same height again.
void CameraPhysicsHandler::ApplyBob(float p, const BobModule& bob, float factor) {
    const float P = m_SpringController.PositionBobOffset;
    const float R = m_SpringController.RotationBobOffset;
    const Vector3& pa = bob.PositionAmplitude;
    const Vector3& ra = bob.RotationAmplitude;
    m_StatePosition.x -= pa.x * kBobPosition * std::cos(p + P) * factor;
    m_StatePosition.y += pa.y * kBobPosition * std::cos(2 * p + P) * factor;
    m_StatePosition.z += pa.z * kBobPosition * std::cos(p + P) * factor;
    m_StateRotation.x += ra.x * kBobRotation * std::cos(2 * p + R) * factor;
    m_StateRotation.y += ra.y * kBobRotation * std::cos(p + R) * factor;
    m_StateRotation.z += ra.z * kBobRotation * std::cos(p + R) * factor;
}

void CameraPhysicsHandler::ApplySway(const SwayModule& sway) {
    const Varnholt::Player& player = *Player();
    const float d = platform::Time::fixedDeltaTime() * (player.Aim.Active() ? sway.AimMultiplier : 1.f);

    platform::Vector2 look = player.LookInput.Val() * sway.LookInputMultiplier;
    const float lookLength = glm::length(look);
    // Limits the length and keeps the direction: input (3, 4) has length 5, so a maximum of 2.5
    // halves it to (1.5, 2).
    if (lookLength > sway.MaxLookInput && lookLength > 0) look *= sway.MaxLookInput / lookLength;
    const Vector3& lps = sway.LookPositionSway;
    const Vector3& lrs = sway.LookRotationSway;
    m_PositionSpring->AddForce(
        d * Vector3(look.x * lps.x * 0.125f, look.y * lps.y * -0.125f, look.y * lps.z * -0.125f));
    m_RotationSpring->AddForce(
        d * Vector3(look.y * lrs.x * 1.25f, look.x * lrs.y * -1.25f, look.x * lrs.z * -1.25f));

    const Vector3& velocity = player.Velocity.Val();
    // Vertical speeds under 1.5 either way count as zero, so small rises and drops cause no fall
    // sway.
    const float vy = std::fabs(velocity.y) < kFallSwayDeadZone ? 0.f : velocity.y;
    const Vector3& fs = sway.FallSway;
    // d is multiplied in twice on the ground. With a 0.02 s step and no aiming the factor is 15 *
    // 0.02 = 0.3, so x and y get 30 percent of their airborne force.
    const float groundFactor = player.IsGrounded.Val() ? 15 * d : 1.f;
    m_RotationSpring->AddForce(Vector3(d * vy * fs.x * 0.2f * groundFactor,
                                       d * vy * fs.y * 0.2f * groundFactor, std::max(fs.z, 0.f)));

    // The whole velocity, so that strafing sways the same whichever way the player faces.
    const Vector3 s = transform().InverseTransformDirection(Vector3(velocity.x, vy, velocity.z) / 60.f);
    const Vector3& sps = sway.StrafePositionSway;
    const Vector3& srs = sway.StrafeRotationSway;
    // The absolute value makes strafing left and right push y the same way, while x and z follow
    // the direction. With s.x at 0.1 or -0.1 and sps.y at 1, the y term is -0.008 before d. The x
    // rotation below works alike.
    m_PositionSpring->AddForce(
        d * Vector3(s.x * sps.x * 0.08f, -std::fabs(s.x * sps.y * 0.08f), -s.z * sps.z * 0.08f));
    m_RotationSpring->AddForce(d * Vector3(-std::fabs(s.x * srs.x * 8), -s.x * srs.y * 8, s.x * srs.z * 8));
}

void CameraPhysicsHandler::ApplyNoise(const CameraMotionState& state, const CameraPhysicsPreset& preset) {
    if (!state.Noise.Enabled) return;
    // Aiming swaps only the amplitudes; the switch, speed and jitter still come from the movement
    // state.
    const NoiseModule& amplitudes = Player()->Aim.Active() ? preset.AimState.Noise : state.Noise;
    const float jitter = platform::Random::Shared().Range(0.f, state.Noise.MaxJitter);
    const float t = platform::Time::time() * state.Noise.NoiseSpeed;
    for (int k = 0; k < 3; ++k) {
        // Adding k samples a different place for each axis, so the axes do not move in step.
        // Subtracting 0.5 centres the noise: a sample of 0.75 gives 0.25, and an amplitude of 2
        // then adds 0.0005 to position or 0.05 to rotation.
        const float n = platform::PerlinNoise::Sample(jitter + static_cast<float>(k), t) - 0.5f;
        m_StatePosition[k] += n * amplitudes.PosNoiseAmplitude[k] / 1000;
        m_StateRotation[k] += n * amplitudes.RotNoiseAmplitude[k] / 10;
    }
}

// Finished shakes go before the update, so one that ends during Update stays in ShakeCount until
// the next physics step.
void CameraPhysicsHandler::UpdateShakes() {
    std::erase_if(m_Shakes, [](const CameraShake& shake) { return shake.IsDone(); });
    for (CameraShake& shake : m_Shakes) shake.Update();
}

// ---- Frame ------------------------------------------------------------------------------------

void CameraPhysicsHandler::LateUpdate() {
    if (!PhysicsEnabled) return;
    ForEachSpring(&Spring::Update);
    const float now = platform::Time::time();
    // Runs after the springs' frame update, so a force released here shows in a later frame at the
    // earliest. While PhysicsEnabled is off the queue waits, and overdue entries are released
    // together once it is on again.
    for (size_t i = 0; i < m_QueuedCamForces.size();) {
        if (m_QueuedCamForces[i].PlayTime <= now) {
            AddRotationForce(m_QueuedCamForces[i].DelayedForce.Force);
            // The next entry moves into slot i, so i must stay put; advancing it would skip that
            // entry for this frame.
            m_QueuedCamForces.erase(m_QueuedCamForces.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// ---- Forces -----------------------------------------------------------------------------------

void CameraPhysicsHandler::PlayDelayedCameraForces(const std::vector<DelayedCameraForce>& forces) {
    for (const DelayedCameraForce& force : forces) PlayDelayedCameraForce(force);
}

// Stores an absolute time: a delay of 0.25 queued at 12.0 is due from 12.25. Even a zero delay
// waits for LateUpdate.
void CameraPhysicsHandler::PlayDelayedCameraForce(const DelayedCameraForce& force) {
    m_QueuedCamForces.push_back({force, platform::Time::time() + force.Delay});
}

// Every shake is given the same two springs, so overlapping shakes act on them together. The
// springs must exist by then, so call this only after Awake.
void CameraPhysicsHandler::DoShake(const CameraShakeSettings& settings, float scale) {
    m_Shakes.emplace_back(settings, *m_PositionShakeSpring, *m_RotationShakeSpring, scale);
}

void CameraPhysicsHandler::AdjustRecoilSprings(const SpringSettings& settings) {
    m_PositionSpring_Recoil->Adjust(settings.Position);
    m_RotationSpring_Recoil->Adjust(settings.Rotation);
}

// Kicks have springs of their own, so a change of motion state, which retunes the state springs,
// does not alter how a kick settles.
void CameraPhysicsHandler::AddPositionForce(const Vector3& force, int distribution) {
    m_PositionSpring_Force->AddForce(force, distribution);
}

void CameraPhysicsHandler::AddRotationForce(const Vector3& force, int distribution) {
    m_RotationSpring_Force->AddForce(force, distribution);
}

// ---- Listeners --------------------------------------------------------------------------------

void CameraPhysicsHandler::OnStep() {
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.get();
    if (preset && m_CurrentState && SquaredSpeed() > kMovingSpeedSqr && !Player()->Aim.Active() &&
        m_CurrentState->StepForce.Enabled) {
        m_PositionSpring->AddForce(m_CurrentState->StepForce.PositionForce * kStepPosition);
        m_RotationSpring->AddForce(m_CurrentState->StepForce.RotationForce * kStepRotation);
    }
    // Flips even when no force was added, because ApplyBobs takes its phase from it. As MoveCycle
    // goes from 0 to 1 the phase covers 0 to pi on one foot and pi to 2 pi on the other; without
    // the flip it would fall from pi back to 0 and the bob would jerk.
    m_LastFootDown = m_LastFootDown == 0 ? 1 : 0;
}

void CameraPhysicsHandler::OnJumpStart() {
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.get();
    if (!preset || !preset->Jump.Enabled) return;
    // Goes straight to the state springs with its own scales, so the jump settles with the current
    // motion state's tuning.
    m_PositionSpring->AddForce(preset->Jump.PositionForce * (1.f / 100));
    m_RotationSpring->AddForce(preset->Jump.RotationForce * (1.f / 10));
}

void CameraPhysicsHandler::OnFallImpact(float impactSpeed) {
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.get();
    if (!preset) return;
    const auto& fall = preset->FallImpact;
    const float speed = std::fabs(impactSpeed);
    if (speed <= fall.FallImpactRange.x) return;
    // x is only a threshold; the strength is measured from zero against y. With a range of (4,
    // 20), a speed of 4 does nothing, 5 gives 0.25, and 20 or more gives 1. A y of zero or less
    // gives full strength and avoids the division.
    const float t =
        platform::math::Clamp01(fall.FallImpactRange.y > 0 ? speed / fall.FallImpactRange.y : 1.f);
    AddPositionForce(transform().InverseTransformDirection(fall.PosForce.Force) * t,
                     fall.PosForce.Distribution);
    AddRotationForce(fall.RotForce.Force * t, fall.RotForce.Distribution);
}

void CameraPhysicsHandler::OnHit(const DamageInfo& damage) {
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.get();
    // Damage is a negative Delta, so this drops healing and losses of up to 8.
    if (!preset || damage.Delta >= kHitThreshold) return;
    platform::Random& random = platform::Random::Shared();
    // A zero vector cannot be normalized, so a hit without a direction gets a random one.
    const Vector3 direction =
        damage.HitDirection == Vector3(0) ? random.OnUnitSphere() : glm::normalize(damage.HitDirection);
    // A loss of 40 gives 0.5 and one of 160 gives 2, as there is no upper limit. Only the position
    // kick uses it; the rotation kick has a random axis and the same size for any hit that counts.
    const float k = std::fabs(damage.Delta / kHitScale);
    const SimpleSpringForce& hit = preset->GetHitForce;
    m_PositionSpring_Force->AddForce(transform().InverseTransformDirection(direction * k) * hit.PosForce,
                                     hit.Distribution);
    m_RotationSpring_Force->AddForce(random.OnUnitSphere() * hit.RotForce, hit.Distribution);
}

// The springs keep their state while physics is off, so without the reset they would carry on from
// the moment of death.
void CameraPhysicsHandler::OnRespawn() {
    PhysicsEnabled = true;
    ForEachSpring(&Spring::Reset);
}

void CameraPhysicsHandler::OnShakeEvent(const ShakeManager::ShakeEventData& data) {
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.get();
    if (!preset || data.ShakeType != ShakeManager::ShakeType::Explosion) return;
    const Vector3 offset = transform().position() - data.Position;
    const float d2 = glm::dot(offset, offset);
    const float r2 = data.Radius * data.Radius;
    // Also covers a zero radius, since d2 is never below zero, and so keeps the division below
    // from dividing by zero.
    if (d2 >= r2) return;
    // Strength falls with the square of the distance: at 5 units from a blast of radius 10 it is 1
    // - 25 / 100 = 0.75 of the event's scale.
    DoShake(preset->CameraShakes.ExplosionShake, (1 - std::min(d2 / r2, 1.f)) * data.Scale);
}

}  // namespace Varnholt
