/*
 * Turns one shot into instant ray hits and cycles the weapon's fire modes. Shoot passes the
 * supplied rays one by one to DoHitscan, which finds the nearest hit off the holder, pushes it,
 * offers the damage to the player's DealDamage and spawns the impact; the collected points then go
 * out through FireHitPoints. Equip binds the item's fire mode property, which TryChangeUseMode
 * needs before it will switch and which SelectFireMode writes back to.
 */
#include "framework/equipment/Gun.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/items/Item.h"
#include "framework/items/ItemProperty.h"
#include "framework/player/DamageInfo.h"
#include "framework/world/SurfaceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<Gun>().done();

// Fire modes are single bits up to FullAuto; beyond it the cycle starts again at Safety.
constexpr int kHighestFireMode = static_cast<int>(ProjectileWeaponInfo::FireMode::FullAuto);
// Bounds the mode search: a stored value with several bits, such as 3, doubles to 6 and 12 and can
// never equal the single bit that restarts the cycle.
constexpr int kMaxModeCandidates = 21;
}  // namespace

void Gun::Reflect(platform::FieldVisitor& v) {
    ProjectileWeapon::Reflect(v);
    Field(v, "m_NextTimeCanChangeMode", m_NextTimeCanChangeMode, platform::FieldKind::RunTime);
}

// Default tuning serves until Initialize has run, or when the info is of another kind, so callers
// need no null check.
const GunSettings::Shooting& Gun::P() const {
    static const GunSettings::Shooting defaults;
    return m_P ? *m_P : defaults;
}

void Gun::Initialize(EquipmentHandler* handler) {
    ProjectileWeapon::Initialize(handler);
    auto* info = dynamic_cast<GunInfo*>(&EInfo());
    m_P = info ? &info->Projectile : nullptr;
}

void Gun::Equip(const std::shared_ptr<Items::Item>& item) {
    ProjectileWeapon::Equip(item);
    // An item without a fire mode keeps the mode of the last one, but never writes into that item.
    m_FireModes = nullptr;
    if (!item || !EHandler()) return;
    Items::ItemProperty* fireMode = item->GetProperty(EHandler()->ItemProperties().FireModeProperty());
    if (!fireMode) return;
    m_FireModes = fireMode;
    SetSelectedFireMode(fireMode->Integer());
    SelectFireMode(SelectedFireMode());
}

int Gun::GetUseRaysAmount() { return P().RayCount; }

// With the default curve the factor climbs from 0.8 at the start of a series to 0.9 half-way and 1
// at a full magazine.
float Gun::GetUseRaySpreadMod() { return P().RaySpread * P().SpreadOverTime.Evaluate(SeriesFraction()); }

void Gun::Shoot(const std::vector<UseRay>& itemUseRays) {
    ProjectileWeapon::Shoot(itemUseRays);
    // A negative RayCount is raised to 0 before the cast, which would otherwise wrap it to a huge
    // number. With 8 rays configured but 5 supplied, 5 are cast.
    const size_t rays = std::min(static_cast<size_t>(std::max(P().RayCount, 0)), itemUseRays.size());
    m_HitPoints.resize(rays);
    for (size_t i = 0; i < rays; ++i) m_HitPoints[i] = DoHitscan(itemUseRays[i]);
    FireHitPoints.Send(m_HitPoints);
}

platform::Vector3 Gun::DoHitscan(const UseRay& ray) {
    const GunSettings::HitscanImpact& impact = P().RayImpact;
    platform::RaycastHit hit;
    if (!CastPastHolder(ray, std::abs(impact.MaxDistance()), hit))
        return ray.Origin + ray.Direction * kMissPointDistance;
    const float impulse = impact.GetImpulseAtDistance(hit.distance);
    if (hit.rigidbody)
        hit.rigidbody->AddForceAtPosition(ray.Direction * impulse, hit.point, platform::ForceMode::Impulse);
    const float damage = impact.GetDamageAtDistance(hit.distance);
    Varnholt::Player* player = Player();
    // Damage goes in negative, as a change of health. The impulse stands for the whole shot: 8
    // rays at 5 each read 40, while the body above got just this ray's 5.
    const DamageInfo record(-damage, DamageType::Bullet, hit.point, ray.Direction, impulse * P().RayCount,
                            hit.normal, player, hit.transform);
    if (player) player->DealDamage.Try(record, nullptr);
    Surfaces::SurfaceManager::SpawnEffect(hit, Surfaces::SurfaceEffects::BulletHit, 1);
    return hit.point;
}

bool Gun::CastPastHolder(const UseRay& ray, float reach, platform::RaycastHit& hit) {
    platform::Physics::RaycastNonAlloc(platform::Ray(ray.Origin, ray.Direction), m_RayHits, reach, P().RayMask,
                                       platform::QueryTriggerInteraction::Collide);
    const Varnholt::Player* player = Player();
    const platform::Transform* holder = player ? &player->transform() : nullptr;
    const platform::RaycastHit* nearest = nullptr;
    // The scan compares distances itself, so it needs no order among the hits; without a player,
    // holder is null and nothing is filtered out.
    for (const platform::RaycastHit& candidate : m_RayHits)
        if (!BelongsTo(candidate, holder) && (!nearest || candidate.distance < nearest->distance)) nearest = &candidate;
    if (!nearest) return false;
    hit = *nearest;
    return true;
}

bool Gun::BelongsTo(const platform::RaycastHit& hit, const platform::Transform* holder) {
    if (!holder || !hit.gameObject) return false;
    // Climbing the parents also catches colliders deep below the player's own transform.
    for (const platform::Transform* t = &hit.gameObject->transform(); t; t = t->parent())
        if (t == holder) return true;
    return false;
}

// ---- Fire modes ---------------------------------------------------------------------------------

bool Gun::TryChangeUseMode() {
    const float now = platform::Time::time();
    if (!m_FireModes || !(now > m_NextTimeCanChangeMode)) return false;
    // Both delays start before the next mode is known, so an attempt that finds no other mode
    // still costs them.
    m_NextTimeCanChangeMode = now + kModeChangeDelay;
    m_NextTimeCanUse = now + kModeChangeDelay;
    const int next = GetNextFireModeIndex(SelectedFireMode());
    if (next == SelectedFireMode()) return false;
    SetSelectedFireMode(next);
    SelectFireMode(next);
    if (EHandler()) EHandler()->PlayDelayedSound(PW().Shooting.FireModeChangeAudio);
    return true;
}

// Doubling steps from one mode bit to the next. With modes 1 and 4 offered and 1 current, 2 fails
// the mask and 4 is returned. If the current mode is the only one offered, the cycle comes back to
// it and the caller sees no change.
int Gun::GetNextFireModeIndex(int currentIndex) const {
    const int offered = static_cast<int>(PW().Shooting.Modes);
    int candidate = currentIndex;
    for (int i = 0; i < kMaxModeCandidates; ++i) {
        // A stored value that is no mode at all must not double past the int's range.
        if (candidate > (1 << 29) || candidate < 0) return currentIndex;
        candidate = candidate == kHighestFireMode ? 1 : candidate * 2;
        if ((candidate & ~offered) == 0) return candidate;
    }
    return currentIndex;
}

void Gun::SelectFireMode(int selectedMode) {
    UpdateFireModeSettings(selectedMode);
    if (m_FireModes) m_FireModes->SetInteger(selectedMode);
}

}  // namespace Varnholt::Equipment
