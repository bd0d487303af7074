#pragma once
#include "framework/actor/DamageDealerObject.h"
#include "framework/actor/IDamageable.h"
#include "platform/core/Component.h"

namespace Varnholt {

// A barrel that blows up, once, when its health runs out; its blast can set off the next barrel.
class ExplosiveBarrel : public platform::Component, public IDamageable {
    HM_COMPONENT(ExplosiveBarrel)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void TakeDamage(const DamageInfo& damageData) override;

    bool Exploded() const { return m_Exploded; }
    float Health() const { return m_Health; }

private:
    float m_Health = 100;
    platform::Ref<DamageDealerObject> m_Explosion;
    bool m_Exploded = false;
};

}  // namespace Varnholt
