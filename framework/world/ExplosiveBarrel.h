#pragma once
#include "framework/actor/DamageDealerObject.h"
#include "framework/actor/IDamageable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Varnholt {

// A barrel that blows up, once, when its health runs out; its blast can set off the next barrel.
// One authored to come back (a job's, shown again each time the job is taken) only hides when it
// goes off and is whole again when its object is next enabled; any other is destroyed.
class ExplosiveBarrel : public platform::Component, public IDamageable {
    HM_COMPONENT(ExplosiveBarrel)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void TakeDamage(const DamageInfo& damageData) override;

    bool Exploded() const { return m_Exploded; }
    float Health() const { return m_Health; }

private:
    void ShowBody(bool show);
    void Rearm();

    float m_Health = 100;
    platform::Ref<DamageDealerObject> m_Explosion;
    bool m_Exploded = false;
    bool m_ComesBackWhenEnabled = false;
    float m_InitialHealth = 100;  // as authored, taken at the start
    // Where the blast sits on the barrel: it leaves the barrel when it goes off.
    platform::Vector3 m_ExplosionLocalPosition{0};
    platform::Quaternion m_ExplosionLocalRotation{1, 0, 0, 0};
};

}  // namespace Varnholt
