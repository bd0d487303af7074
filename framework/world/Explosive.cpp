/*
 * Runs a charge from launch to detonation. Launch arms it and collects the damage dealers below
 * it; the countdown starts there or, for impact charges, in OnCollisionEnter. Both routes end in
 * Detonate, which sets off the dealers and destroys the charge.
 */
#include "framework/world/Explosive.h"

#include "framework/actor/Entity.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<Explosive>().done();
}

void Explosive::Reflect(platform::FieldVisitor& v) {
    Projectile::Reflect(v);
    Field(v, "m_DetonateOnImpact", m_DetonateOnImpact);
    Field(v, "m_DetonationDelay", m_DetonationDelay);
    Field(v, "m_OnExplosiveLaunched", m_OnExplosiveLaunched);
    Field(v, "m_OnExplosiveDetonate", m_OnExplosiveDetonate);
    Field(v, "m_IsDetonating", m_IsDetonating, platform::FieldKind::RunTime);
}

void Explosive::Launch(Varnholt::Entity* launcher) {
    // A charge is launched once; further calls change nothing.
    if (m_IsDetonating) return;
    m_IsDetonating = true;
    Projectile::Launch(launcher);
    m_OnExplosiveLaunched.Invoke();
    std::vector<DamageDealerObject*> dealers;
    gameObject().GetComponentsInChildren(dealers, true);
    m_DamageDealers.assign(dealers.begin(), dealers.end());
    if (!m_DetonateOnImpact) StartRoutine(C_DetonateWithDelay(launcher));
    m_Detonator = launcher;
}

void Explosive::OnCollisionEnter(const platform::Collision&) {
    if (m_DetonateOnImpact && m_IsDetonating) StartRoutine(C_DetonateWithDelay(m_Detonator));
}

// The launcher is held as a Ref because it may be gone when the delay ends.
platform::Routine Explosive::C_DetonateWithDelay(platform::Ref<Varnholt::Entity> launcher) {
    co_await platform::WaitForSeconds{m_DetonationDelay};
    Detonate(launcher.get());
}

void Explosive::Detonate(Varnholt::Entity* launcher) {
    // Two impacts in one frame would each count down to the same moment: go off once.
    if (m_Detonated) return;
    m_Detonated = true;
    // Later collisions start no new countdown.
    m_DetonateOnImpact = false;
    m_OnExplosiveDetonate.Invoke();
    for (const platform::Ref<DamageDealerObject>& ref : m_DamageDealers) {
        DamageDealerObject* dealer = ref.get();
        if (!dealer) continue;
        // Dealers may be authored inactive, so each is switched on before it is activated.
        dealer->gameObject().SetActive(true);
        dealer->ActivateDamage(launcher);
    }
    // Last, after the dealers have run: an Explosion has detached itself by now and outlives the
    // charge.
    platform::Engine::current().Destroy(&gameObject());
}

}  // namespace Varnholt
