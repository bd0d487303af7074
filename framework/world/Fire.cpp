/*
 * Runs a fire through up to three routines that ActivateDamage starts side by side: one plays the
 * effects and times the burn, one deals damage in ticks, and one waits and then lights the
 * neighbours. They meet in shared state: the burn routine lowers m_DamageMod as the flames die and
 * clears m_CanDamage at the end, which is what stops the damage loop. The trigger callbacks keep
 * the list of objects standing in the fire, and each tick reads it. PutOut cuts all the routines
 * short and leaves m_BurntOut alone, so ActivateDamage will accept the fire again.
 */
#include "framework/world/Fire.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Entity.h"
#include "framework/actor/IDamageable.h"
#include "framework/player/DamageInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<Fire>().Method("PutOut", &Fire::PutOut).done();

constexpr float kGroundSearch = 10;     // metres below the fire where it looks for the ground
constexpr float kMinDirection = 1e-5f;  // closer than this the direction is meaningless
}  // namespace

void Fire::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_LightEffect", m_LightEffect);
    Field(v, "m_FireParticles", m_FireParticles);
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_LayerMask", m_LayerMask);
    Field(v, "m_Lifetime", m_Lifetime);
    Field(v, "m_TickDuration", m_TickDuration);
    Field(v, "m_DamagePerTick", m_DamagePerTick);
    Field(v, "m_StopDuration", m_StopDuration);
    Field(v, "m_Flammable", m_Flammable);
    Field(v, "m_SpreadRadius", m_SpreadRadius);
    Field(v, "m_SpreadDelay", m_SpreadDelay);
    // These four are the state of a burn in progress, not settings, hence the RunTime kind.
    Field(v, "m_CanDamage", m_CanDamage, platform::FieldKind::RunTime);
    Field(v, "m_DamageMod", m_DamageMod, platform::FieldKind::RunTime);
    Field(v, "m_Burning", m_Burning, platform::FieldKind::RunTime);
    Field(v, "m_BurntOut", m_BurntOut, platform::FieldKind::RunTime);
}

void Fire::ActivateDamage(Varnholt::Entity* damageDealer) {
    // Lighting a burning fire again would double its ticks; a burnt-out one has nothing left.
    if (m_Burning || m_BurntOut) return;
    // The fire leaves its parent first, so from here on it no longer moves or goes away with
    // whatever carried it.
    gameObject().SetParent(nullptr, true);
    m_DamageDealer = damageDealer;
    // The flags are set before the routines start because the routines read them: C_DealFireDamage
    // ends at once if it finds m_CanDamage false. m_DamageMod returns to 1 here because an earlier
    // burn may have been put out halfway through its fade.
    m_Burning = true;
    m_CanDamage = true;
    m_DamageMod = 1;
    StartCrackle();
    m_Burn = StartRoutine(C_StartFire());
    m_Damage = StartRoutine(C_DealFireDamage());
    if (m_SpreadRadius > 0) m_Spreading = StartRoutine(C_Spread());
}

void Fire::PutOut() {
    if (!m_Burning) return;
    // The routines are stopped before the effects and flags change. If the burn routine were left
    // running it would later set m_BurntOut, and the fire could not be lit again. m_Spreading is
    // empty for a fire with no spread radius, hence the test of each handle.
    for (const platform::RoutineHandle routine : {m_Burn, m_Damage, m_Spreading})
        if (routine) StopRoutine(routine);
    m_Burn = m_Damage = m_Spreading = {};
    if (platform::ParticleSystem* flames = m_FireParticles.get()) flames->Stop();
    if (LightEffect* light = m_LightEffect.get()) light->Stop(true);
    if (platform::AudioSource* crackle = m_AudioSource.get()) crackle->Stop();
    m_Burning = false;
    m_CanDamage = false;
}

void Fire::StartCrackle() {
    platform::AudioSource* crackle = m_AudioSource.get();
    if (!crackle) return;
    // A negative m_CrackleVolume means the volume has not been taken yet. It is kept because the
    // dying flames turn the source itself down: a crackle authored at 0.8 and put out when it had
    // faded to 0.3 starts again at 0.8.
    if (m_CrackleVolume < 0) m_CrackleVolume = crackle->volume;
    crackle->volume = m_CrackleVolume;
    if (!crackle->isPlaying()) crackle->Play();
}

platform::Routine Fire::C_StartFire() {
    if (platform::ParticleSystem* flames = m_FireParticles.get()) {
        // The particles are stopped before their duration changes, so the effect plays from its
        // beginning with the length of this burn.
        flames->Stop(true);
        flames->duration = m_Lifetime;
        flames->Play();
    }
    if (LightEffect* light = m_LightEffect.get()) light->Play(true);
    platform::RaycastHit hit;
    // With no ground within reach the fire stays where it is. The move comes after the detaching
    // in ActivateDamage, so it shifts the fire alone.
    if (platform::Physics::Raycast(transform().position(), platform::Vector3(0, -1, 0), hit, kGroundSearch)) {
        // The normal's components read as Euler degrees: a fire on a floor stands nearly upright.
        transform().SetPositionAndRotation(hit.point, platform::math::Euler(hit.normal));
    }
    co_await platform::WaitForSeconds{m_Lifetime};
    float left = m_StopDuration;
    while (left > 0) {
        // A frame's share of the fade: with m_StopDuration 2 and frames of 0.02 s, each step is
        // 0.01 and the modifier goes from 1 to 0 in about 100 frames. The crackle loses the same
        // absolute step, so one that starts at 0.5 is silent halfway through. A duration of zero
        // skips the loop, and with it this division.
        const float step = platform::Time::deltaTime() / m_StopDuration;
        if (platform::AudioSource* crackle = m_AudioSource.get())
            crackle->volume = std::max(0.f, crackle->volume - step);
        m_DamageMod = std::max(0.f, m_DamageMod - step);
        co_await platform::NextFrame{};
        left -= platform::Time::deltaTime();
    }
    if (platform::ParticleSystem* flames = m_FireParticles.get()) flames->Stop();
    if (LightEffect* light = m_LightEffect.get()) light->Stop(true);
    // The damage loop sees this when it next wakes and ends by itself, so its handle need not be
    // stopped.
    m_CanDamage = false;
    m_Burning = false;
    m_BurntOut = true;
}

platform::Routine Fire::C_DealFireDamage() {
    // A tick of no length would never yield.
    const float tick = std::max(m_TickDuration, 0.01f);
    while (m_CanDamage) {
        DealTick();
        co_await platform::WaitForSeconds{tick};
    }
}

platform::Routine Fire::C_Spread() {
    co_await platform::WaitForSeconds{m_SpreadDelay};
    // A fire that burnt out before its delay spreads nothing.
    if (m_Burning) Spread();
}

// Lights every flammable fire whose centre lies within the radius and that is not burning already;
// a fire's own spreading carries it further.
void Fire::Spread() {
    const platform::Vector3 centre = transform().position();
    const int found = platform::Physics::OverlapSphereNonAlloc(centre, m_SpreadRadius, m_Nearby,
                                                               platform::Physics::AllLayers,
                                                               platform::QueryTriggerInteraction::Collide);
    for (int i = 0; i < found; ++i) {
        // The search returns colliders, and a fire with several of them may come up more than
        // once; the repeat does nothing, as ActivateDamage ignores a fire already burning.
        Fire* other = m_Nearby[i]->gameObject().GetComponent<Fire>();
        if (!other || other == this || !other->m_Flammable) continue;
        const platform::Vector3 offset = other->transform().position() - centre;
        // The overlap also finds fires whose collider merely reaches into the sphere, so the
        // centres are compared, as squares to save a root. With radius 3, an offset of (2, 0, 2)
        // gives 8 against 9 and is lit, while (3, 0, 1) gives 10 and is not.
        if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z > m_SpreadRadius * m_SpreadRadius)
            continue;
        // The neighbour burns on behalf of the same dealer, so damage along a chain of fires goes
        // to whoever lit the first.
        other->ActivateDamage(m_DamageDealer.get());
    }
}

void Fire::DealTick() {
    Varnholt::Entity* dealer = m_DamageDealer.get();
    // Damage is dealt through the dealer, so once that entity is gone the fire burns on without
    // hurting.
    if (!dealer) return;
    const platform::Vector3 centre = transform().position();
    for (auto& [target, component] : m_AffectedDamageables) {
        platform::Transform* at = target.get();
        if (!at) continue;
        const platform::Vector3 offset = at->position() - centre;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
        const platform::Vector3 direction =
            distance < kMinDirection ? platform::Vector3(0) : offset / distance;
        // The amount is passed as a negative number: 10 per tick with the modifier down to 0.5
        // gives -5. The direction points from the fire to the target, or is zero when the two
        // coincide and dividing would be meaningless.
        const DamageInfo damage(-(m_DamagePerTick * m_DamageMod), DamageType::Fire, centre, direction, 0,
                                dealer, at);
        dealer->DealDamage.Try(damage, dynamic_cast<IDamageable*>(component.get()));
    }
}

void Fire::OnTriggerEnter(platform::Collider& other) {
    if (!m_LayerMask.Contains(other.gameObject().layer())) return;
    platform::Transform* at = &other.transform();
    // One entry for each transform, so an object with several colliders is hurt once per tick, not
    // once per collider.
    const bool known = std::any_of(m_AffectedDamageables.begin(), m_AffectedDamageables.end(),
                                   [at](const auto& entry) { return entry.first.get() == at; });
    if (known) return;
    auto* damageable = other.gameObject().GetComponent<IDamageable>();
    // An object without an IDamageable is listed too, with a null component, and so counts in
    // AffectedCount.
    m_AffectedDamageables.emplace_back(at, dynamic_cast<platform::Component*>(damageable));
}

void Fire::OnTriggerExit(platform::Collider& other) {
    if (!m_LayerMask.Contains(other.gameObject().layer())) return;
    const platform::Transform* at = &other.transform();
    std::erase_if(m_AffectedDamageables, [at](const auto& entry) { return entry.first.get() == at; });
}

}  // namespace Varnholt
