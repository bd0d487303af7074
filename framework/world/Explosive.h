#pragma once
#include <vector>

#include "framework/actor/DamageDealerObject.h"
#include "framework/equipment/Projectile.h"
#include "platform/data/EventBinding.h"

namespace Varnholt {

// A thrown or launched charge (a grenade): armed by its launch, it goes off after a delay (counted
// from the first impact when it detonates on impact) and hands its blast and flames to the world.
class Explosive : public Equipment::Projectile {
    HM_COMPONENT(Explosive)

public:
    void Reflect(platform::FieldVisitor& v) override;

    void Launch(Varnholt::Entity* launcher) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    virtual void Detonate(Varnholt::Entity* launcher);

    bool IsDetonating() const { return m_IsDetonating; }

private:
    platform::Routine C_DetonateWithDelay(platform::Ref<Varnholt::Entity> launcher);

    bool m_DetonateOnImpact = false;
    float m_DetonationDelay = 1.5f;
    platform::EventBinding m_OnExplosiveLaunched;
    platform::EventBinding m_OnExplosiveDetonate;
    std::vector<platform::Ref<DamageDealerObject>> m_DamageDealers;
    platform::Ref<Varnholt::Entity> m_Detonator;
    bool m_IsDetonating = false;
    bool m_Detonated = false;
};

}  // namespace Varnholt
