#pragma once
#include "framework/actor/IDamageable.h"
#include "framework/actor/Message.h"
#include "framework/actor/SoundPlayer.h"
#include "framework/player/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/data/EventBinding.h"
#include "platform/npc/NpcDamageReceiver.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace Varnholt {

// A collider of an actor that takes damage for it: a limb takes more (or less) than the body by
// its multiplier. The NPC agents' blows and shots reach the actor through it too.
class Hitbox : public platform::Component, public IDamageable, public platform::NpcDamageReceiver {
    HM_COMPONENT(Hitbox)

public:
    // Every hit, with the record as it arrived (before the multiplier). Code listens here: authored
    // data cannot name a record.
    Message<DamageInfo> m_OnDamageEvent;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void TakeDamage(const DamageInfo& damage) override;
    // An agent's blow or shot: `amount` health off, as a hit (melee) or a bullet (shot).
    void TakeNpcDamage(const platform::NpcHit& hit) override;
    // A limb that falls with the body sounds once on the ground until the actor respawns.
    void OnCollisionEnter(const platform::Collision& collision) override;

    float DamageMultiplier() const { return m_DamageMultiplier; }

private:
    void OnRespawn() { m_HitboxImpact = false; }

    float m_DamageMultiplier = 1;
    // Every hit, with the delta as it arrived (before the multiplier).
    platform::EventBinding m_OnDamageEventSimple;
    SoundPlayer m_GroundImpactSound;

    platform::Ref<platform::Collider> m_Collider;
    platform::Ref<platform::Rigidbody> m_Rigidbody;
    platform::Ref<Varnholt::Entity> m_ParentEntity;
    bool m_HitboxImpact = false;
};

}  // namespace Varnholt
