/*
 * Plays the player's sounds in answer to events. On start it subscribes to the player's movement,
 * stance, health and stamina events and to the global shake event; from then on the handlers do
 * the work, and the frame update just restores a lowered listener volume. Footsteps and landings
 * cast a ray to the ground and hand the hit to the surface manager, while the other sounds go to
 * one audio source. Previous values tell a drop from a rise, and stored times space out screams
 * and heavy breaths.
 */
#include "framework/player/PlayerAudio.h"

#include <algorithm>

#include "framework/actor/Player.h"
#include "framework/world/SurfaceManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace Varnholt {

namespace {
// Initializing this constant registers the component type, so no explicit call is needed.
const bool registered = platform::TypeRegistry::Add<PlayerAudio>().done();
constexpr float kGroundCheckLift = 0.1f;  // metres above the feet, so the ray starts clear of the ground
// Compared with a squared length, so the limit is a speed of about 0.32.
constexpr float kStillSpeedSquared = 0.1f;
}  // namespace

void PlayerAudio::PlayerMovementAudio::Reflect(platform::FieldVisitor& v) {
    Field(v, "JumpAudio", JumpAudio);
    Field(v, "CrouchAudio", CrouchAudio);
    Field(v, "ProneAudio", ProneAudio);
    Field(v, "StandUpAudio", StandUpAudio);
}

void PlayerAudio::PlayerVitalsAudio::Reflect(platform::FieldVisitor& v) {
    Field(v, "HurtAudio", HurtAudio);
    Field(v, "TimeBetweenScreams", TimeBetweenScreams);
    Field(v, "FallDamageAudio", FallDamageAudio);
    Field(v, "EarRingingAudio", EarRingingAudio);
    Field(v, "EarRingVolumeDecrease", EarRingVolumeDecrease);
    Field(v, "EarRingVolumeGainSpeed", EarRingVolumeGainSpeed);
    Field(v, "DeathAudio", DeathAudio);
    Field(v, "BreathingHeavyAudio", BreathingHeavyAudio);
    Field(v, "BreathingHeavyDuration", BreathingHeavyDuration);
}

void PlayerAudio::PlayerFootstepsAudio::Reflect(platform::FieldVisitor& v) {
    Field(v, "GroundMask", GroundMask);
    Field(v, "RaycastDistance", RaycastDistance);
    Field(v, "FallImpactThreeshold", FallImpactThreeshold);
    Field(v, "WalkVolume", WalkVolume);
    Field(v, "CrouchVolume", CrouchVolume);
    Field(v, "ProneVolume", ProneVolume);
    Field(v, "RunVolume", RunVolume);
}

void PlayerAudio::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_PlayerMovementAudio", m_PlayerMovementAudio);
    Field(v, "m_PlayerVitalsAudio", m_PlayerVitalsAudio);
    Field(v, "m_PlayerFootsteps", m_PlayerFootsteps);
    // The two timers are marked RunTime, unlike the authored fields above, since they change
    // during play.
    Field(v, "m_LastHeavyBreathTime", m_LastHeavyBreathTime, platform::FieldKind::RunTime);
    Field(v, "m_NextTimeCanScream", m_NextTimeCanScream, platform::FieldKind::RunTime);
}

// Without a player nothing is subscribed and m_ListeningToShakes stays false, so OnDestroy has no
// shake listener to remove.
void PlayerAudio::OnEntityStart() {
    Varnholt::Player* player = Player();
    if (!player) return;
    player->MoveCycleEnded.AddListener({this, &PlayerAudio::PlayFootstep});
    player->FallImpact.AddListener({this, &PlayerAudio::On_FallImpact});
    player->Death.AddListener({this, &PlayerAudio::OnDeath});
    player->Jump.AddStartListener({this, &PlayerAudio::OnJump});
    player->Crouch.AddStartListener({this, &PlayerAudio::OnCrouch});
    player->Crouch.AddStopListener({this, &PlayerAudio::OnStandUp});
    player->Prone.AddStartListener({this, &PlayerAudio::OnProne});
    // Leaving prone and leaving crouch share one handler, so both play the stand-up sound.
    player->Prone.AddStopListener({this, &PlayerAudio::OnStandUp});
    player->Health.AddChangeListener({this, &PlayerAudio::OnChanged_Health});
    player->Stamina.AddChangeListener({this, &PlayerAudio::OnChanged_Stamina});
    // The shake event is static and not tied to this player, so OnDestroy must remove this
    // listener; the flag records that there is one to remove.
    ShakeManager::ShakeEvent.AddListener({this, &PlayerAudio::OnShakeEvent});
    m_ListeningToShakes = true;
}

void PlayerAudio::OnDestroy() {
    if (m_ListeningToShakes) ShakeManager::ShakeEvent.RemoveListener({this, &PlayerAudio::OnShakeEvent});
    m_ListeningToShakes = false;
    // The listener volume is the whole game's: a ringing cut short must not leave it muffled.
    if (m_Muffled) platform::AudioListener::SetVolume(1);
}

// Moves the volume towards 1 at a constant rate: from 0.4 with a gain speed of 0.5 and a 0.02 s
// frame it becomes 0.41. On reaching 1 the flag clears, and later frames leave the global volume
// alone.
void PlayerAudio::Update() {
    if (!m_Muffled) return;
    const float step = m_PlayerVitalsAudio.EarRingVolumeGainSpeed * platform::Time::deltaTime();
    const float volume = platform::math::MoveTowards(platform::AudioListener::volume(), 1.f, step);
    platform::AudioListener::SetVolume(volume);
    m_Muffled = volume < 1;
}

// The lift uses up part of the ray: with a RaycastDistance of 0.5 it reaches 0.4 below the
// transform's position. Triggers are ignored, so a trigger volume cannot pass for ground.
bool PlayerAudio::CheckGround(platform::RaycastHit& hitInfo) {
    const platform::Vector3 origin = transform().position() + platform::Vector3(0, kGroundCheckLift, 0);
    return platform::Physics::Raycast(origin, platform::Vector3(0, -1, 0), hitInfo, m_PlayerFootsteps.RaycastDistance,
                                      m_PlayerFootsteps.GroundMask, platform::QueryTriggerInteraction::Ignore);
}

std::optional<PlayerAudio::Footstep> PlayerAudio::ChooseFootstep() {
    Varnholt::Player* player = Player();
    if (!player) return std::nullopt;
    const platform::Vector3 velocity = player->Velocity.Get();
    // Comparing squares avoids a square root; a speed exactly at the limit still counts as
    // standing still.
    if (glm::dot(velocity, velocity) <= kStillSpeedSquared) return std::nullopt;
    using Surfaces::SurfaceEffects;
    const bool running = player->Run.Active();
    const SurfaceEffects effect = running ? SurfaceEffects::HardFootstep : SurfaceEffects::SoftFootstep;
    float volume = m_PlayerFootsteps.WalkVolume;
    // The order sets the priority: crouching wins over prone, and both win over running. Walking
    // is what remains when none of them is active.
    if (player->Crouch.Active())
        volume = m_PlayerFootsteps.CrouchVolume;
    else if (player->Prone.Active())
        volume = m_PlayerFootsteps.ProneVolume;
    else if (running)
        volume = m_PlayerFootsteps.RunVolume;
    return Footstep{effect, volume};
}

// Runs at the end of a move cycle. A step is heard when the player is moving and the ray finds
// ground, so a cycle that ends in the air stays silent.
void PlayerAudio::PlayFootstep() {
    const std::optional<Footstep> step = ChooseFootstep();
    if (!step) return;
    platform::RaycastHit hit;
    if (CheckGround(hit)) Surfaces::SurfaceManager::SpawnEffect(hit, step->effect, step->volume);
}

void PlayerAudio::On_FallImpact(float fallImpactSpeed) {
    // The absolute value lets the speed arrive with either sign; a landing exactly at the
    // threshold still plays.
    if (std::abs(fallImpactSpeed) < m_PlayerFootsteps.FallImpactThreeshold) return;
    platform::RaycastHit hit;
    if (CheckGround(hit)) Surfaces::SurfaceManager::SpawnEffect(hit, Surfaces::SurfaceEffects::FallImpact, 1);
    const Varnholt::Player* player = Player();
    if (player && player->Health.GetPreviousValue() > player->Health.Get())
        m_PlayerVitalsAudio.FallDamageAudio.Play(ItemSelection::Method::Random, m_AudioSource.get(), 1);
}

void PlayerAudio::OnChanged_Health(float health) {
    const Varnholt::Player* player = Player();
    // Healing and unchanged health end here, so a scream needs a real drop.
    if (!player || health >= player->Health.GetPreviousValue()) return;
    const float now = platform::Time::time();
    if (now <= m_NextTimeCanScream) return;
    m_PlayerVitalsAudio.HurtAudio.Play(m_AudioSource.get(), 1);
    // A scream at time 10 with TimeBetweenScreams 2 blocks others up to and including time 12.
    // Hits in between are silent and do not extend the wait.
    m_NextTimeCanScream = now + m_PlayerVitalsAudio.TimeBetweenScreams;
}

void PlayerAudio::OnChanged_Stamina(float stamina) {
    const Varnholt::Player* player = Player();
    // Passes just for the change from above 0 to exactly 0, so further updates at zero stamina do
    // not start the breathing again.
    if (!player || stamina != 0 || player->Stamina.GetPreviousValue() == 0) return;
    const float now = platform::Time::time();
    if (now - m_LastHeavyBreathTime <= m_PlayerVitalsAudio.BreathingHeavyDuration) return;
    m_LastHeavyBreathTime = now;
    m_PlayerVitalsAudio.BreathingHeavyAudio.Play(m_AudioSource.get(), 1);
}

// Closeness falls with the square of the distance: at half the radius it is 1 - 0.25 = 0.75, at
// the edge and beyond it is 0. With an EarRingVolumeDecrease of 0.6 the listener volume at half
// the radius becomes 1 - 0.45 = 0.55.
void PlayerAudio::OnShakeEvent(const ShakeManager::ShakeEventData& shake) {
    if (shake.ShakeType != ShakeManager::ShakeType::Explosion) return;
    const platform::Vector3 offset = transform().position() - shake.Position;
    const float radiusSquared = shake.Radius * shake.Radius;
    // A zero radius reaches no one (and must not divide by zero).
    const float closeness =
        radiusSquared > 0 ? 1 - std::min(glm::dot(offset, offset) / radiusSquared, 1.f) : 0.f;
    platform::AudioListener::SetVolume(1 - m_PlayerVitalsAudio.EarRingVolumeDecrease * closeness);
    // Hands over to Update, which does nothing until this flag is set.
    m_Muffled = platform::AudioListener::volume() < 1;
    m_PlayerVitalsAudio.EarRingingAudio.Play(m_AudioSource.get(), closeness);
}

}  // namespace Varnholt
