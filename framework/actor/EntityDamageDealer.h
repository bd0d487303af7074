#pragma once
#include "framework/actor/EntityComponent.h"
#include "framework/player/DamageInfo.h"

namespace Varnholt {

class IDamageable;

// Lets its actor deal damage: the tryer of the actor's DealDamage, which weapons and hazards try.
// Enemy agents take the damage through the NPC package, the job's sleeping target through the game,
// everything else through its IDamageable.
class EntityDamageDealer : public EntityComponent {
    HM_COMPONENT(EntityDamageDealer)

public:
    void Awake() override;

    // True when something took the damage.
    bool DealDamage(const DamageInfo& damage, IDamageable* target);
    static void DealDamage(IDamageable& target, const DamageInfo& damage);

private:
    // The job's target figure takes this much from any hit.
    static constexpr int kTargetDamage = 20;
};

}  // namespace Varnholt
