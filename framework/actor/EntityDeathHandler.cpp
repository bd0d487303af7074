/*
 * Listens to its actor's health and, when that reaches zero, plays the death effects, switches off
 * the configured parts, schedules the actor's removal and announces the death. References that are
 * empty are skipped, so an actor can be set up with just some of them.
 */
#include "framework/actor/EntityDeathHandler.h"

#include "framework/actor/Entity.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<EntityDeathHandler>().done();
}

void EntityDeathHandler::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_DeathAudio", m_DeathAudio);
    Field(v, "m_ObjectsToDisable", m_ObjectsToDisable);
    Field(v, "m_BehavioursToDisable", m_BehavioursToDisable);
    Field(v, "m_CollidersToDisable", m_CollidersToDisable);
    Field(v, "m_EnableDeathAnim", m_EnableDeathAnim);
    Field(v, "m_Animator", m_Animator);
    Field(v, "m_DestroyTimer", m_DestroyTimer);
}

void EntityDeathHandler::OnEntityStart() {
    // Without an actor there is no health to watch, and the handler stays idle.
    if (Varnholt::Entity* entity = Entity())
        entity->Health.AddChangeListener({this, &EntityDeathHandler::OnHealthChanged});
}

void EntityDeathHandler::OnHealthChanged(float health) {
    // Compares with exactly zero: a small remainder or a negative value does not count as death,
    // so whatever lowers health has to stop at zero.
    if (health == 0) Die();
}

void EntityDeathHandler::Die() {
    if (platform::AudioSource* source = m_AudioSource.get()) source->PlayOneShot(m_DeathAudio);
    if (platform::Animator* animator = m_Animator.get(); animator && m_EnableDeathAnim)
        animator->SetTrigger("Die");
    for (const auto& object : m_ObjectsToDisable)
        if (object) object->SetActive(false);
    platform::Engine& engine = platform::Engine::current();
    for (const BehaviourRef& behaviour : m_BehavioursToDisable) {
        // Resolved at death rather than at start, so a behaviour that cannot be found by then is
        // passed over.
        platform::Component* component = behaviour.Find();
        if (!component) continue;
        if (dynamic_cast<platform::Animator*>(component))
            engine.Destroy(component);
        else
            component->SetEnabled(false);
    }
    for (const auto& collider : m_CollidersToDisable)
        if (collider) collider->SetEnabled(false);
    Varnholt::Entity* entity = Entity();
    // Without an actor the effects above still happen, but nothing is removed or announced.
    if (!entity) return;
    // Removal is requested with its delay before the message goes out, so listeners run with it
    // already scheduled.
    engine.Destroy(&entity->gameObject(), m_DestroyTimer);
    entity->Death.Send();
}

}  // namespace Varnholt
