/*
 * Runs a swing from button press to hit. TryUseOnce picks a swing, starts its animation, camera
 * kick and sound, then leaves a routine to wait out the cast delay. That routine takes a fresh use
 * ray and passes it to SphereCast, which finds the nearest thing that is not the player's and
 * applies effect, push, sound and damage. Settings come through MW(), which Initialize points at a
 * list with at least one swing.
 */
#include "framework/equipment/MeleeWeapon.h"

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "framework/world/SurfaceManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt::Equipment {

namespace {
// The flag exists for its initialiser, which registers the type and its Hit method by name while
// the program loads.
const bool registered = platform::TypeRegistry::Add<MeleeWeapon>().Method("Hit", &MeleeWeapon::Hit).done();

float Now() {
    return platform::Time::time();
}

// Stands in for a missing or wrongly typed info asset: one default swing, so a use never finds
// an empty list.
MeleeWeaponInfo& FallbackInfo() {
    // Built on the first call and shared by all weapons that fall back, so a change to it shows in
    // each of them.
    static MeleeWeaponInfo fallback = [] {
        MeleeWeaponInfo info;
        info.MeleeSettings.Swings.emplace_back();
        return info;
    }();
    return fallback;
}
}  // namespace

// The parameter names are hashed once here, so a swing passes integers to the animator calls.
MeleeWeapon::MeleeWeapon()
    : m_SwingSpeedHash(platform::Animator::StringToHash("Swing Speed")),
      m_SwingIndexHash(platform::Animator::StringToHash("Swing Index")),
      m_SwingHash(platform::Animator::StringToHash("Swing")) {}

void MeleeWeapon::Reflect(platform::FieldVisitor& v) {
    EquipmentItem::Reflect(v);
    Field(v, "m_LastFreeSwing", m_LastFreeSwing, platform::FieldKind::RunTime);
    Field(v, "m_NextResetSwingSelectionTime", m_NextResetSwingSelectionTime, platform::FieldKind::RunTime);
}

// The cast gives null for another kind of info. That case and an empty list both end at the
// fallback, because FirstSwing and PickSwing call front() unchecked.
void MeleeWeapon::Initialize(EquipmentHandler* handler) {
    EquipmentItem::Initialize(handler);
    m_MW = dynamic_cast<MeleeWeaponInfo*>(&EInfo());
    if (!m_MW || m_MW->MeleeSettings.Swings.empty()) {
        platform::Log::Warning("The melee weapon '" + gameObject().name() +
                               "' has no melee info with at least one swing; it swings a default one");
        m_MW = &FallbackInfo();
    }
}

MeleeWeaponInfo& MeleeWeapon::MW() const {
    return m_MW ? *m_MW : FallbackInfo();
}

const MeleeWeaponInfo::SwingData& MeleeWeapon::FirstSwing() const {
    return MW().MeleeSettings.Swings.front();
}

// With ResetSwingsDelay 1, a swing at 10 s sets the reset time to 11: a use at 10.8 goes through
// the selection, one at 11.5 takes the front entry and leaves m_LastFreeSwing as it was. The reset
// time starts at 0, so a first use also takes the front.
MeleeWeaponInfo::SwingData& MeleeWeapon::PickSwing() {
    MeleeWeaponInfo::MeleeSettingsInfo& settings = MW().MeleeSettings;
    if (settings.ResetSwingsIfNotUsed && Now() > m_NextResetSwingSelectionTime)
        return settings.Swings.front();
    return *ItemSelection::Select(settings.Swings, m_LastFreeSwing, settings.SwingSelection);
}

// The cooldown counts from the start of the swing, not from its hit. With the defaults a swing at
// 10 s tests its hit at about 10.4 and lets the next one start at 11. A refused use changes
// nothing.
bool MeleeWeapon::TryUseOnce(const std::vector<UseRay>&, int) {
    if (Now() < m_NextTimeCanUse) return false;
    const MeleeWeaponInfo::MeleeSettingsInfo& settings = MW().MeleeSettings;
    MeleeWeaponInfo::SwingData& swing = PickSwing();
    m_UseThreshold = swing.Cooldown;
    m_NextTimeCanUse = Now() + swing.Cooldown;
    if (settings.ResetSwingsIfNotUsed) m_NextResetSwingSelectionTime = Now() + settings.ResetSwingsDelay;
    EquipmentHandler* handler = EHandler();
    if (handler) {
        handler->Animator_SetFloat(m_SwingIndexHash, static_cast<float>(swing.AnimationIndex));
        handler->Animator_SetTrigger(m_SwingHash);
        handler->Animator_SetFloat(m_SwingSpeedHash, swing.AnimationSpeed);
    }
    KickCamera(swing.SwingCamForces);
    if (handler) handler->PlayDelayedSound(swing.SwingAudio);
    // A copy: the selection reorders the list while the swing is in the air.
    StartRoutine(HitRoutine(swing));
    return true;
}

// A held button passes the same cooldown check, so it swings at the pace of single presses.
bool MeleeWeapon::TryUseContinuously(const std::vector<UseRay>& itemUseRays, int useType) {
    return MW().MeleeSettings.CanContinuouslyAttack && TryUseOnce(itemUseRays, useType);
}

void MeleeWeapon::KickCamera(const RecoilForce& force) {
    Varnholt::Player* player = Player();
    PlayerCamera* camera = player ? player->Camera().get() : nullptr;
    CameraPhysicsHandler* physics = camera ? camera->Physics() : nullptr;
    if (!physics) return;
    physics->AddPositionForce(force.PositionForce(), 1);
    physics->AddRotationForce(force.RotationForce(), 1);
}

platform::Routine MeleeWeapon::HitRoutine(MeleeWeaponInfo::SwingData swing) {
    co_await platform::WaitForSeconds{swing.CastDelay};
    m_GeneralEvents.OnUse.Send();
    EquipmentHandler* handler = EHandler();
    if (!handler) co_return;
    // The ray is made after the wait, so the hit follows the aim at that moment, not at the press.
    // OnUse has already been sent by then, even when there is no handler.
    const platform::Transform* anchor = handler->ItemUseTransform();
    handler->GenerateItemUseRays(Player(), anchor ? *anchor : handler->transform(), 1, 1, m_CastRays);
    SphereCast(m_CastRays.front(), swing);
}

bool MeleeWeapon::FirstHitNotOwn(const UseRay& ray, float radius, platform::RaycastHit& hit) {
    const MeleeWeaponInfo::MeleeSettingsInfo& settings = MW().MeleeSettings;
    // The sweep starts inside the player's own capsule: skip whatever belongs to the player.
    const std::vector<platform::RaycastHit> hits = platform::Physics::SphereCastAll(
        platform::Ray{ray.Origin, ray.Direction}, radius, settings.MaxHitDistance, settings.HitMask.value,
        platform::QueryTriggerInteraction::Collide);
    Varnholt::Player* player = Player();
    const platform::GameObject* own = player ? &player->gameObject() : nullptr;
    bool found = false;
    for (const platform::RaycastHit& candidate : hits) {
        if (!candidate.gameObject || (own && candidate.gameObject->IsChildOf(own))) continue;
        // The hits are not taken to be sorted, so the nearest is kept by comparing distances. When
        // nothing qualifies, hit stays untouched.
        if (found && candidate.distance >= hit.distance) continue;
        hit = candidate;
        found = true;
    }
    return found;
}

IDamageable* MeleeWeapon::SphereCast(const UseRay& ray, const MeleeWeaponInfo::SwingData& swing) {
    platform::RaycastHit hit;
    if (!FirstHitNotOwn(ray, swing.CastRadius, hit)) return nullptr;
    const MeleeWeaponInfo::MeleeSettingsInfo& settings = MW().MeleeSettings;
    Surfaces::SurfaceManager::SpawnEffect(hit, settings.ImpactEffect, 1);
    if (hit.rigidbody)
        hit.rigidbody->AddForceAtPosition(ray.Direction * swing.HitImpact, hit.point,
                                          platform::ForceMode::Impulse);
    Varnholt::Player* player = Player();
    // Damage is passed as a negative change: the default HitDamage of 15 goes in as -15. Without a
    // player the effect and the push still happen, but no damage is dealt.
    const DamageInfo damage(-swing.HitDamage, settings.DamageType, hit.point, ray.Direction, swing.HitImpact,
                            player, hit.transform);
    if (EquipmentHandler* handler = EHandler()) {
        m_HitAudio = swing.HitAudio;
        handler->PlayDelayedSound(m_HitAudio);
    }
    KickCamera(swing.HitCamForces);
    if (player) player->DealDamage.Try(damage, nullptr);
    return nullptr;
}

}  // namespace Varnholt::Equipment
