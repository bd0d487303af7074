/*
 * Turns one detonation into damage, pushes, sound, particles and camera shake. ActivateDamage
 * detaches the blast from its parent and calls Explode, which gathers the colliders in reach and
 * treats NPC agents apart from other targets. Both paths share FirstHitOn, which limits damage to
 * one hit per actor, and CreateDamageBasedOnDistance, which sets its size. The two buffers belong
 * to the component and are refilled by each blast.
 */
#include "framework/world/Explosion.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Entity.h"
#include "framework/actor/IDamageable.h"
#include "framework/player/ShakeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<Explosion>().done();

constexpr float kPushRadius = 2;        // reach of the push, apart from the damage radius
constexpr float kMinDirection = 1e-5f;  // closer than this the direction is meaningless
}  // namespace

void Explosion::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_DetonateOnStart", m_DetonateOnStart);
    Field(v, "m_Force", m_Force);
    Field(v, "m_Damage", m_Damage);
    Field(v, "m_Radius", m_Radius);
    Field(v, "m_Scale", m_Scale);
    Field(v, "m_AffectedLayers", m_AffectedLayers);
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_ParticleSystem", m_ParticleSystem);
}

void Explosion::Start() {
    if (m_DetonateOnStart) ActivateDamage(nullptr);
}

void Explosion::ActivateDamage(Varnholt::Entity* source) {
    // The blast stays where it went off when its carrier (a barrel, a grenade) disappears.
    gameObject().SetParent(nullptr, true);
    Explode(source);
}

void Explosion::Explode(Varnholt::Entity* detonator) {
    const platform::Vector3 centre = transform().position();
    platform::Physics::OverlapSphereNonAlloc(centre, m_Radius, m_Hits, m_AffectedLayers,
                                             platform::QueryTriggerInteraction::Collide);
    // Emptied for each blast, otherwise a second detonation would spare everyone hurt by the
    // first.
    m_ActorsHit.clear();
    // A chained barrel blasting inside this loop runs its own query: iterate a stable copy size.
    const size_t count = m_Hits.size();
    // The count ignores entries added during the loop, and the size check guards against the
    // buffer shrinking.
    for (size_t i = 0; i < count && i < m_Hits.size(); ++i) {
        platform::Collider* collider = m_Hits[i];
        // An earlier hit in this same loop may already have asked for this object's destruction.
        if (!collider || collider->gameObject().destroyRequested()) continue;
        if (auto* agent = collider->GetComponentInParent<platform::NpcAgent>(true)) {
            // The first collider met for an agent decides its damage, even if a later one is
            // nearer.
            if (!FirstHitOn(agent)) continue;
            const DamageInfo damage = CreateDamageBasedOnDistance(collider->transform(), detonator);
            // Delta is negative for harm, while the agent takes a positive whole number: -88.9 is
            // passed as 88.
            agent->Damage(-std::trunc(damage.Delta), platform::NpcAttackerKind::NonAiTarget, &transform(),
                          std::trunc(damage.HitImpulse), false);
            continue;
        }
        DamageCollider(*collider, detonator);
        // The push is outside the once-per-actor rule: a body is pushed for each of its colliders
        // in the list, and needs no IDamageable.
        if (platform::Rigidbody* body = collider->attachedRigidbody())
            body->AddExplosionForce(m_Force, centre, kPushRadius, m_Radius);
    }
    if (platform::AudioSource* audio = m_AudioSource.get()) audio->Play();
    if (platform::ParticleSystem* particles = m_ParticleSystem.get()) particles->Play();
    // Sent even when the blast hit nothing.
    ShakeManager::ShakeEventData shake;
    shake.Position = centre;
    shake.Radius = m_Radius;
    shake.Scale = m_Scale;
    shake.ShakeType = ShakeManager::ShakeType::Explosion;
    ShakeManager::ShakeEvent.Send(shake);
}

void Explosion::DamageCollider(platform::Collider& collider, Varnholt::Entity* detonator) {
    // The damageable must sit on the collider's own object; only the entity is searched for among
    // the parents.
    auto* target = collider.GetComponent<IDamageable>();
    if (!target) return;
    // An actor's limbs are hit boxes of one entity: the blast hurts the actor, not each limb.
    const Varnholt::Entity* actor = collider.GetComponentInParent<Varnholt::Entity>(true);
    if (!FirstHitOn(actor ? static_cast<const void*>(actor) : static_cast<const void*>(target))) return;
    const DamageInfo damage = CreateDamageBasedOnDistance(collider.transform(), detonator);
    // With a detonator the damage goes through that entity's DealDamage; without one it reaches
    // the target directly.
    if (detonator)
        detonator->DealDamage.Try(damage, target);
    else
        target->TakeDamage(damage);
}

bool Explosion::FirstHitOn(const void* actor) {
    // Pointers are compared by identity only and never followed, so one list can hold agents,
    // entities and plain targets.
    if (std::find(m_ActorsHit.begin(), m_ActorsHit.end(), actor) != m_ActorsHit.end()) return false;
    m_ActorsHit.push_back(actor);
    return true;
}

DamageInfo Explosion::CreateDamageBasedOnDistance(platform::Transform& col,
                                                  Varnholt::Entity* detonator) const {
    const platform::Vector3 centre = transform().position();
    const platform::Vector3 offset = col.position() - centre;
    const float squared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    const float radiusSquared = m_Radius * m_Radius;
    // Falloff grows with the square of the distance. With radius 15 and damage 100, a target at
    // 7.5 gives 56.25 / 225 = 0.25 and takes 75. The cap at 1 matters because a collider can touch
    // the sphere while its pivot lies outside; it then takes 0. A zero radius also gives 1,
    // avoiding a division by zero.
    const float falloff = radiusSquared > 0 ? std::min(squared / radiusSquared, 1.f) : 1.f;
    const float distance = std::sqrt(squared);
    // A target at the very centre gets a zero direction instead of a division by almost nothing.
    const platform::Vector3 direction = distance < kMinDirection ? platform::Vector3(0) : offset / distance;
    DamageInfo damage(-m_Damage * (1 - falloff), DamageType::Explosion, centre, direction, m_Force,
                      platform::Vector3(0), detonator, &col);
    return damage;
}

}  // namespace Varnholt
