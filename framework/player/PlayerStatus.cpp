/*
 * Mirrors the player's state into plain fields in two ways. State that can be read at any moment
 * is pulled by Refresh at the start of every Reflect, while steps and landings are momentary
 * events, so listeners hooked in Start count them as they happen. Those counters therefore begin
 * at Start and miss anything earlier.
 */
#include "framework/player/PlayerStatus.h"

#include "framework/actor/Player.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerStatus>().done();
}

void PlayerStatus::Reflect(platform::FieldVisitor& v) {
    // Must run before the fields are visited, or the visitor would be handed the values of the
    // previous read.
    Refresh();
    Field(v, "IsGrounded", m_IsGrounded, platform::FieldKind::RunTime);
    Field(v, "Velocity", m_Velocity, platform::FieldKind::RunTime);
    Field(v, "HorizontalSpeed", m_HorizontalSpeed, platform::FieldKind::RunTime);
    Field(v, "Walk", m_Walk, platform::FieldKind::RunTime);
    Field(v, "Run", m_Run, platform::FieldKind::RunTime);
    Field(v, "Crouch", m_Crouch, platform::FieldKind::RunTime);
    Field(v, "Prone", m_Prone, platform::FieldKind::RunTime);
    Field(v, "Jump", m_Jump, platform::FieldKind::RunTime);
    Field(v, "Aim", m_Aim, platform::FieldKind::RunTime);
    Field(v, "MoveCycle", m_MoveCycle, platform::FieldKind::RunTime);
    Field(v, "Stamina", m_Stamina, platform::FieldKind::RunTime);
    Field(v, "LookDirection", m_LookDirection, platform::FieldKind::RunTime);
    Field(v, "Steps", m_Steps, platform::FieldKind::RunTime);
    Field(v, "Landings", m_Landings, platform::FieldKind::RunTime);
    Field(v, "LastFallImpact", m_LastFallImpact, platform::FieldKind::RunTime);
}

void PlayerStatus::Start() {
    Varnholt::Player* player = Player();
    if (!player) return;
    player->MoveCycleEnded.AddListener({this, &PlayerStatus::OnStep});
    player->FallImpact.AddListener({this, &PlayerStatus::OnFallImpact});
    m_Registered = true;
}

void PlayerStatus::OnDestroy() {
    // Listeners are removed only if Start got as far as adding them.
    Varnholt::Player* player = m_Registered ? Player() : nullptr;
    if (!player) return;
    player->MoveCycleEnded.RemoveListener({this, &PlayerStatus::OnStep});
    player->FallImpact.RemoveListener({this, &PlayerStatus::OnFallImpact});
}

void PlayerStatus::OnFallImpact(float speed) {
    ++m_Landings;
    m_LastFallImpact = speed;
}

// On an early return the fields keep what the last successful read left in them, or their initial
// values if there was none.
void PlayerStatus::Refresh() {
    // Not before the object is wired (a scene file is still being read).
    if (!isActiveAndEnabled()) return;
    const Varnholt::Player* player = Player();
    if (!player) return;
    m_IsGrounded = player->IsGrounded.Val();
    m_Velocity = player->Velocity.Val();
    // Vertical speed is left out: a velocity of (3, -5, 4) reads as 5, and a straight fall reads
    // as 0.
    m_HorizontalSpeed = glm::length(platform::Vector2(m_Velocity.x, m_Velocity.z));
    m_Walk = player->Walk.Active();
    m_Run = player->Run.Active();
    m_Crouch = player->Crouch.Active();
    m_Prone = player->Prone.Active();
    m_Jump = player->Jump.Active();
    m_Aim = player->Aim.Active();
    m_MoveCycle = player->MoveCycle.Val();
    m_Stamina = player->Stamina.Val();
    m_LookDirection = player->LookDirection.Val();
}

}  // namespace Varnholt
