#include "framework/actor/GenericVitals.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Entity.h"
#include "framework/player/DamageInfo.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<GenericVitals>().done();
}

void GenericVitals::Reflect(platform::FieldVisitor& v) {
    // Not before the object is wired (a scene file is still being read).
    if (const Varnholt::Entity* entity = isActiveAndEnabled() ? Entity() : nullptr)
        m_HealthReadout = entity->Health.Val();
    Field(v, "m_HealthStat", m_HealthStat);
    Field(v, "m_DamageResistance", m_DamageResistance);
    Field(v, "Health", m_HealthReadout, platform::FieldKind::RunTime);
}

void GenericVitals::Awake() {
    Varnholt::Entity* entity = Entity();
    if (!entity) return;
    entity->ChangeHealth.SetTryer({this, &GenericVitals::Try_ChangeHealth});
    entity->Health.Set(m_HealthStat.m_InitialValue);
}

bool GenericVitals::Try_ChangeHealth(const DamageInfo& change) {
    Varnholt::Entity* entity = Entity();
    // A broken record would leave the health not-a-number for good.
    if (!entity || !std::isfinite(change.Delta)) return false;
    const float health = entity->Health.Val();
    if (health == 0) return false;  // the dead can be neither hurt nor healed
    if (change.Delta > 0 && health == kMaxHealth) return false;
    float delta = change.Delta;
    // A resistance above 1 blocks the damage; it must not turn it into healing.
    if (delta < 0) delta *= std::max(0.f, 1 - m_DamageResistance.GetDamageResistance(change));
    entity->Health.Set(std::clamp(health + delta, 0.f, kMaxHealth));
    if (change.Delta < 0) m_HealthStat.m_NextRegenTime = platform::Time::time() + m_HealthStat.m_RegenPause;
    return true;
}

void GenericVitals::Update() {
    Regenerate();
}

void GenericVitals::Regenerate() {
    Varnholt::Entity* entity = Entity();
    if (!entity || !m_HealthStat.m_RegenEnabled || platform::Time::time() < m_HealthStat.m_NextRegenTime)
        return;
    const float health = entity->Health.Val();
    if (health <= 0 || health >= kMaxHealth) return;
    entity->ChangeHealth.Try(
        DamageInfo(m_HealthStat.m_RegenSpeed * platform::Time::deltaTime(), nullptr, nullptr));
}

}  // namespace Varnholt
