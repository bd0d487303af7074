#include "framework/world/ExplosiveBarrel.h"

#include <cmath>

#include "framework/player/DamageInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<ExplosiveBarrel>().done();
}

void ExplosiveBarrel::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Health", m_Health);
    Field(v, "m_Explosion", m_Explosion);
    Field(v, "m_Exploded", m_Exploded, platform::FieldKind::RunTime);
}

void ExplosiveBarrel::TakeDamage(const DamageInfo& damageData) {
    if (m_Exploded || !std::isfinite(damageData.Delta)) return;
    m_Health += damageData.Delta;
    if (m_Health > 0) return;
    // Marked before the blast: the blast reaches this barrel too.
    m_Exploded = true;
    if (DamageDealerObject* explosion = m_Explosion.get()) {
        explosion->gameObject().SetActive(true);
        explosion->ActivateDamage(nullptr);
    }
    platform::Engine::current().Destroy(&gameObject());
}

}  // namespace Varnholt
