/*
 * Drives bare hands as a melee weapon that punches only while the arms are up. TryUseOnce raises
 * lowered arms and renews a deadline; Update lowers them once it has passed, unless they are set
 * to stay up. Equip subscribes to the player's run, jump and ground events and Unequip
 * unsubscribes, while the handlers turn those events into animator parameters. Landing or ending a
 * run also restarts the first swing's cooldown. All of this shares m_ArmsAreVisible, which
 * ChangeArmsVisibility keeps in step with the animator.
 */
#include "framework/equipment/Unarmed.h"

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<Unarmed>().done();

float Now() {
    return platform::Time::time();
}
}  // namespace

Unarmed::Unarmed()
    : m_HideHash(platform::Animator::StringToHash("Hide")),
      m_AirborneHash(platform::Animator::StringToHash("Airborne")),
      m_RunSpeedHash(platform::Animator::StringToHash("Run Speed")),
      m_ArmsAreVisibleHash(platform::Animator::StringToHash("Arms Are Visible")),
      m_JumpingHash(platform::Animator::StringToHash("Jumping")),
      m_FallingHash(platform::Animator::StringToHash("Falling")),
      m_RunningHash(platform::Animator::StringToHash("Running")) {}

void Unarmed::Reflect(platform::FieldVisitor& v) {
    MeleeWeapon::Reflect(v);
    Field(v, "m_NextTimeToHideArms", m_NextTimeToHideArms, platform::FieldKind::RunTime);
    Field(v, "m_ArmsAreVisible", m_ArmsAreVisible, platform::FieldKind::RunTime);
}

void Unarmed::Initialize(EquipmentHandler* handler) {
    MeleeWeapon::Initialize(handler);
    m_U = dynamic_cast<UnarmedInfo*>(m_MW);
}

// Until Initialize finds an UnarmedInfo, m_U is null and the defaults apply, so callers need no
// null check.
UnarmedInfo::UnarmedSettingsInfo& Unarmed::Settings() {
    return m_U ? m_U->UnarmedSettings : m_DefaultSettings;
}

void Unarmed::Equip(const std::shared_ptr<Items::Item>& item) {
    EquipmentHandler* handler = EHandler();
    Varnholt::Player* player = Player();
    if (!handler) return;
    UnarmedInfo::UnarmedSettingsInfo& settings = Settings();
    if (settings.AlwaysShowArms || (player && player->Run.Active())) ChangeArmsVisibility(true);
    // An absolute time: a cooldown of 0.5 at time 10 gives 10.5. Raising the arms does not consult
    // it.
    m_NextTimeCanUse = Now() + FirstSwing().Cooldown;
    ListenToMovement(true);
    if (settings.AlwaysShowArms) {
        handler->Animator_SetBool(m_ArmsAreVisibleHash, true);
        m_ArmsAreVisible = true;
    }
    UpdateModel(item);
    m_GeneralEvents.OnEquipped.Send(true);
    handler->Animator_SetFloat(m_RunSpeedHash, settings.RunAnimSpeed);
}

void Unarmed::Unequip() {
    EquipmentHandler* handler = EHandler();
    if (!handler) return;
    // This must run before ChangeArmsVisibility(false) clears the flag, or the hide trigger would
    // never be sent.
    if (m_ArmsAreVisible) handler->Animator_SetTrigger(m_HideHash);
    ListenToMovement(false);
    handler->Animator_SetBool(m_AirborneHash, false);
    ChangeArmsVisibility(false);
    m_GeneralEvents.OnEquipped.Send(false);
}

void Unarmed::ListenToMovement(bool listen) {
    Varnholt::Player* player = Player();
    // Repeated calls with the same value do nothing, so each listener is attached once. Without a
    // player the flag stays as it was, and a later call can still subscribe.
    if (!player || listen == m_Listening) return;
    m_Listening = listen;
    if (listen) {
        player->Run.AddStartListener({this, &Unarmed::OnStartRunning});
        player->Run.AddStopListener({this, &Unarmed::OnStopRunning});
        player->Jump.AddStartListener({this, &Unarmed::OnStartJumping});
        player->IsGrounded.AddChangeListener({this, &Unarmed::OnStartFalling});
    } else {
        player->Run.RemoveStartListener({this, &Unarmed::OnStartRunning});
        player->Run.RemoveStopListener({this, &Unarmed::OnStopRunning});
        player->Jump.RemoveStartListener({this, &Unarmed::OnStartJumping});
        player->IsGrounded.RemoveChangeListener({this, &Unarmed::OnStartFalling});
    }
}

void Unarmed::ChangeArmsVisibility(bool show) {
    m_ArmsAreVisible = show;
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetBool(m_ArmsAreVisibleHash, show);
}

bool Unarmed::TryUseOnce(const std::vector<UseRay>& itemUseRays, int useType) {
    Varnholt::Player* player = Player();
    // A press in the air neither punches, raises the arms nor renews the deadline. With no player
    // the ground check is skipped.
    if (player && !player->IsGrounded.Val()) return false;
    // Renewed before the visibility test, so punches extend the time too: with a duration of 3,
    // presses at 10 and 12 move the deadline to 13 and then 15.
    m_NextTimeToHideArms = Now() + Settings().ArmsShowDuration;
    if (m_ArmsAreVisible) return MeleeWeapon::TryUseOnce(itemUseRays, useType);
    // The first press only raises the hands.
    if (EquipmentHandler* handler = EHandler()) handler->PlayDelayedSound(Settings().ShowArmsAudio);
    ChangeArmsVisibility(true);
    // Raising the arms is reported as no use, since no punch was made.
    return false;
}

void Unarmed::Update() {
    if (Settings().AlwaysShowArms) return;
    if (Now() < m_NextTimeToHideArms || !m_ArmsAreVisible) return;
    ChangeArmsVisibility(false);
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetTrigger(m_HideHash);
}

void Unarmed::BlockForFirstCooldown() {
    m_NextTimeCanUse = Now() + FirstSwing().Cooldown;
}

void Unarmed::OnStartRunning() {
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetBool(m_RunningHash, true);
}

void Unarmed::OnStopRunning() {
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetBool(m_RunningHash, false);
    BlockForFirstCooldown();
    // The next press after a run has to raise the arms again, even if the hide deadline is still
    // ahead.
    ChangeArmsVisibility(false);
}

void Unarmed::OnStartJumping() {
    EquipmentHandler* handler = EHandler();
    if (!handler) return;
    handler->Animator_SetBool(m_AirborneHash, true);
    handler->Animator_SetBool(m_JumpingHash, true);
}

// Runs on both changes of the ground state: false on leaving the ground, by a jump as well as a
// fall, and true on landing, which ends both airborne flags and delays the next punch.
void Unarmed::OnStartFalling(bool isGrounded) {
    EquipmentHandler* handler = EHandler();
    if (!handler) return;
    if (!isGrounded) {
        handler->Animator_SetTrigger(m_FallingHash);
        handler->Animator_SetBool(m_AirborneHash, true);
        return;
    }
    handler->Animator_SetBool(m_AirborneHash, false);
    handler->Animator_SetBool(m_JumpingHash, false);
    BlockForFirstCooldown();
}

}  // namespace Varnholt::Equipment
