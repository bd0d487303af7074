/*
 * Turns hits on one part of an actor into health changes of the entity above it. NPC blows are
 * first converted into damage records, so both kinds of damage run through TakeDamage, which
 * notifies listeners, scales the delta and passes it to the entity's ChangeHealth attempt. The
 * rigid body serves the push of a killing blow and the landing sound, whose once-only flag is
 * cleared by the entity's respawn.
 */
#include "framework/actor/Hitbox.h"

#include <cmath>

#include "framework/actor/Entity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<Hitbox>().done();

// Relative speed squared above which a falling limb is heard on the ground.
constexpr float kGroundImpactSpeedSqr = 5;
}  // namespace

void Hitbox::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_DamageMultiplier", m_DamageMultiplier);
    Field(v, "m_OnDamageEventSimple", m_OnDamageEventSimple);
    Field(v, "m_GroundImpactSound", m_GroundImpactSound);
    Field(v, "m_HitboxImpact", m_HitboxImpact, platform::FieldKind::RunTime);
}

void Hitbox::Awake() {
    m_Collider = GetComponent<platform::Collider>();
    m_Rigidbody = GetComponent<platform::Rigidbody>();
    m_ParentEntity = GetComponentInParent<Varnholt::Entity>(true);
}

void Hitbox::Start() {
    // Relies on Awake having found the entity; without one there is no respawn to listen for.
    if (Varnholt::Entity* entity = m_ParentEntity.get())
        entity->Respawn.AddListener({this, &Hitbox::OnRespawn});
}

void Hitbox::TakeDamage(const DamageInfo& damage) {
    // A disabled hitbox drops the hit entirely: neither the listeners nor the health learn of it.
    if (!enabled()) return;
    m_OnDamageEvent.Send(damage);
    platform::CallArgument delta;
    delta.kind = platform::CallArgument::Kind::Float;
    delta.floatValue = damage.Delta;
    m_OnDamageEventSimple.Invoke(delta);

    // The listeners have been told by now, so hits on a dead actor, or on a hitbox without an
    // entity, still reach them.
    Varnholt::Entity* entity = m_ParentEntity.get();
    if (!entity || entity->Health.Val() <= 0) return;  // the dead take no more
    // Only a copy is scaled, as the record belongs to the caller: a delta of -20 with a multiplier
    // of 2 becomes -40.
    DamageInfo scaled = damage;
    scaled.Delta *= m_DamageMultiplier;
    entity->ChangeHealth.Try(scaled);
    // Limbs fly on the killing blow only.
    platform::Rigidbody* body = m_Rigidbody.get();
    // Health was above zero before the attempt, so zero now means that this hit killed. The exact
    // comparison works because the vitals clamp health to 0.
    if (body && entity->Health.Is(0.f))
        body->AddForceAtPosition(damage.HitDirection * damage.HitImpulse, damage.HitPoint,
                                 platform::ForceMode::Impulse);
}

void Hitbox::TakeNpcDamage(const platform::NpcHit& hit) {
    // A blow never heals, and a broken amount must not reach the health.
    if (!(hit.amount > 0) || !std::isfinite(hit.amount)) return;
    // A blow without an attacker keeps these defaults: a plain hit with no direction.
    DamageType type = DamageType::Hit;
    platform::Vector3 direction(0);
    if (hit.attacker) {
        if (const auto* agent = hit.attacker->GetComponent<platform::NpcAgent>())
            if (agent->attackKind == platform::NpcAttackKind::Shot) type = DamageType::Bullet;
        const platform::Vector3 line = hit.hitPoint - hit.attacker->position();
        // An attacker standing at the hit point gives a line of no length, which cannot be
        // normalized.
        if (glm::dot(line, line) > 1e-6f) direction = glm::normalize(line);
    }
    // The amount is positive and a loss of health is negative, so 15 arrives as a delta of -15.
    TakeDamage(DamageInfo(-hit.amount, type, hit.hitPoint, direction, 0, nullptr, &transform()));
}

void Hitbox::OnCollisionEnter(const platform::Collision& collision) {
    const platform::Rigidbody* body = m_Rigidbody.get();
    if (!body || body->isKinematic() || m_HitboxImpact) return;
    // The limit of 5 is squared: a speed of 2 gives 4 and stays silent, a speed of 3 gives 9 and
    // sounds.
    if (glm::dot(collision.relativeVelocity, collision.relativeVelocity) <= kGroundImpactSpeedSqr) return;
    m_GroundImpactSound.PlayAtPosition(ItemSelection::Method::RandomExcludeLast, transform().position(), 1);
    // Set only after a sound, so a soft contact does not use up the one landing.
    m_HitboxImpact = true;
}

}  // namespace Varnholt
