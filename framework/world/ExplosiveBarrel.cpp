/*
 * Makes a barrel that blows up when its health runs out and can return on its next enabling. Awake
 * records the blast's local pose and Start the full health, because the blast leaves the barrel
 * when it goes off. TakeDamage triggers the blast, then hides the body or destroys the object;
 * OnEnable calls Rearm to undo the hiding.
 */
#include "framework/world/ExplosiveBarrel.h"

#include <cmath>
#include <vector>

#include "framework/player/DamageInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<ExplosiveBarrel>().done();

template <class T>
void EnableBelow(platform::GameObject& root, bool enabled) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    for (T* each : found) each->SetEnabled(enabled);
}
}  // namespace

void ExplosiveBarrel::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Health", m_Health);
    Field(v, "m_Explosion", m_Explosion);
    Field(v, "m_ComesBackWhenEnabled", m_ComesBackWhenEnabled);
    Field(v, "m_Exploded", m_Exploded, platform::FieldKind::RunTime);
}

void ExplosiveBarrel::Awake() {
    if (DamageDealerObject* explosion = m_Explosion.get()) {
        m_ExplosionLocalPosition = explosion->transform().localPosition();
        m_ExplosionLocalRotation = explosion->transform().localRotation();
    }
}

void ExplosiveBarrel::Start() { m_InitialHealth = m_Health; }

void ExplosiveBarrel::OnEnable() {
    // On the first enabling nothing has exploded, so Rearm does not run before Start has recorded
    // the health.
    if (m_Exploded && m_ComesBackWhenEnabled) Rearm();
}

void ExplosiveBarrel::TakeDamage(const DamageInfo& damageData) {
    if (m_Exploded || !std::isfinite(damageData.Delta)) return;
    // Delta is added with its sign: 40 health and -55 gives -15, which sets off the blast.
    m_Health += damageData.Delta;
    if (m_Health > 0) return;
    // Marked before the blast: the blast reaches this barrel too.
    m_Exploded = true;
    if (DamageDealerObject* explosion = m_Explosion.get()) {
        explosion->gameObject().SetActive(true);
        explosion->ActivateDamage(nullptr);
    }
    // Only the renderers and colliders go off here; the object itself stays active until someone
    // disables and enables it again.
    if (m_ComesBackWhenEnabled)
        ShowBody(false);
    else
        platform::Engine::current().Destroy(&gameObject());
}

// The blast has left the barrel by now: what is below is the barrel's own body.
void ExplosiveBarrel::ShowBody(bool show) {
    EnableBelow<platform::MeshRenderer>(gameObject(), show);
    EnableBelow<platform::Collider>(gameObject(), show);
}

void ExplosiveBarrel::Rearm() {
    m_Exploded = false;
    m_Health = m_InitialHealth;
    // The blast is switched off before it is moved. Its local pose is set after the reparenting,
    // since while detached its local values were relative to the world.
    if (DamageDealerObject* explosion = m_Explosion.get()) {
        explosion->gameObject().SetActive(false);
        explosion->gameObject().SetParent(&gameObject(), false);
        explosion->transform().SetLocalPosition(m_ExplosionLocalPosition);
        explosion->transform().SetLocalRotation(m_ExplosionLocalRotation);
    }
    ShowBody(true);
}

}  // namespace Varnholt
