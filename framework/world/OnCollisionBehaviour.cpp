/*
 * Turns physics contacts into a sound and an event by passing them through a chain of early
 * returns: count cap, cooldown, layer, then impact speed. A contact that clears them all plays the
 * audio, invokes the event, starts the cooldown and raises the count; a rejected one changes
 * neither limit.
 */
#include "framework/world/OnCollisionBehaviour.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Varnholt {

namespace {
const bool registered =
    platform::TypeRegistry::Add<OnCollisionBehaviour>()
        .Method("TryAutoFillObjectReferences", &OnCollisionBehaviour::TryAutoFillObjectReferences)
        .done();
}

void OnCollisionBehaviour::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_LayerMask", m_LayerMask);
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_MaxCollisionsAmount", m_MaxCollisionsAmount);
    Field(v, "m_CollisionTimeThreshold", m_CollisionTimeThreshold);
    Field(v, "m_CollisionVelocityThreshold", m_CollisionVelocityThreshold);
    Field(v, "m_OnCollisionEvent", m_OnCollisionEvent);
    Field(v, "m_OnCollisionAudio", m_OnCollisionAudio);
    Field(v, "m_CurrentCollisionsAmount", m_CurrentCollisionsAmount, platform::FieldKind::RunTime);
    Field(v, "m_NextTimeStartCollisionEvent", m_NextTimeStartCollisionEvent, platform::FieldKind::RunTime);
}

void OnCollisionBehaviour::TryAutoFillObjectReferences() {
    m_AudioSource = GetComponent<platform::AudioSource>();
}

void OnCollisionBehaviour::OnCollisionEnter(const platform::Collision& collision) {
    // The count is checked before it grows: a cap of 3 lets a fourth impact through.
    if (m_MaxCollisionsAmount >= 1 && m_CurrentCollisionsAmount > m_MaxCollisionsAmount) return;
    const float now = platform::Time::time();
    if (now < m_NextTimeStartCollisionEvent) return;
    // A contact may come without a collider, so the object is then taken from the collision
    // itself; with neither, the contact is ignored.
    const platform::GameObject* other =
        collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (!other || !m_LayerMask.Contains(other->layer())) return;
    const float speed = glm::length(collision.relativeVelocity);
    if (speed < m_CollisionVelocityThreshold) return;
    // Keeps the division below finite when the threshold is authored as zero.
    const float threshold = std::max(m_CollisionVelocityThreshold, 1e-3f);
    // Loudness grows with the square of the speed. With a threshold of 2, speed 3 gives 9 / 2 / 10
    // = 0.45, speed 2 lands on the floor of 0.2, and from about 4.5 the volume stays at 1.
    const float volume = std::clamp(speed * speed / threshold / 10, 0.2f, 1.f);
    if (platform::AudioSource* source = m_AudioSource.get())
        m_OnCollisionAudio.Play(ItemSelection::Method::RandomExcludeLast, source, volume);
    else
        m_OnCollisionAudio.PlayAtPosition(ItemSelection::Method::RandomExcludeLast, transform().position(),
                                          volume);
    m_OnCollisionEvent.Invoke();
    // With the default 0.5, a knock at 10.0 mutes contacts until 10.5.
    m_NextTimeStartCollisionEvent = now + m_CollisionTimeThreshold;
    ++m_CurrentCollisionsAmount;
}

}  // namespace Varnholt
