/*
 * Drives the player's stamina on top of the base class's vitals. Update drains it while Run is
 * active and otherwise refills it once a deadline has passed; a jump takes its share through a
 * listener. Each of these goes through Stamina.Set, and the change listener moves the deadline
 * whenever the value falls, so no drain has to start the pause itself.
 */
#include "framework/player/PlayerVitals.h"

#include <algorithm>

#include "framework/actor/Player.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerVitals>().done();
}

void PlayerVitals::StaminaSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "InitialValue", InitialValue);
    Field(v, "DepletionSpeed", DepletionSpeed);
    Field(v, "JumpStaminaTake", JumpStaminaTake);
    Field(v, "RegenPause", RegenPause);
    Field(v, "RegenSpeed", RegenSpeed);
}

void PlayerVitals::Reflect(platform::FieldVisitor& v) {
    EntityVitals::Reflect(v);
    Field(v, "m_StaminaStat", m_StaminaStat);
    Field(v, "m_NextAllowedStaminaRegen", m_NextAllowedStaminaRegen, platform::FieldKind::RunTime);
}

void PlayerVitals::Awake() {
    EntityVitals::Awake();
    m_Player = GetComponentInParent<Varnholt::Player>(true);
    Varnholt::Player* player = m_Player.get();
    if (!player) return;
    // Set before the change listener is added, so filling in the initial value can't start a
    // regeneration pause.
    player->Stamina.Set(m_StaminaStat.InitialValue);
    player->Stamina.AddChangeListener({this, &PlayerVitals::OnStaminaChanged});
    player->Jump.AddStartListener({this, &PlayerVitals::OnJump});
}

void PlayerVitals::Update() {
    EntityVitals::Update();
    UpdateStamina();
}

void PlayerVitals::UpdateStamina() {
    Varnholt::Player* player = m_Player.get();
    if (!player) return;
    const float stamina = player->Stamina.Val();
    const float dt = platform::Time::deltaTime();
    // With the defaults a full 100 lasts about 8.3 seconds of running, and an empty bar needs the
    // 3 second pause plus 4 seconds to refill.
    if (player->Run.Active())
        player->Stamina.Set(std::clamp(stamina - m_StaminaStat.DepletionSpeed * dt, 0.f, kMaxStamina));
    else if (platform::Time::time() > m_NextAllowedStaminaRegen)
        player->Stamina.Set(std::clamp(stamina + m_StaminaStat.RegenSpeed * dt, 0.f, kMaxStamina));
}

// Refilling also lands here but is ignored, since the value rose. Running lowers it frame after
// frame, so the pause is counted from the last of those drops.
void PlayerVitals::OnStaminaChanged(float stamina) {
    const Varnholt::Player* player = m_Player.get();
    if (player && stamina < player->Stamina.PrevVal())
        m_NextAllowedStaminaRegen = platform::Time::time() + m_StaminaStat.RegenPause;
}

void PlayerVitals::OnJump() {
    if (Varnholt::Player* player = m_Player.get())
        player->Stamina.Set(std::max(player->Stamina.Val() - m_StaminaStat.JumpStaminaTake, 0.f));
}

}  // namespace Varnholt
