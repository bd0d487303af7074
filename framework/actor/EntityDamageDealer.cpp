/*
 * Installs itself as the tryer of its actor's DealDamage and routes each hit to one receiver. The
 * order is the NPC agent above the hit object, the game's own target, the target passed in, then a
 * damageable on the hit object.
 */
#include "framework/actor/EntityDamageDealer.h"

#include <cmath>

#include "framework/actor/Entity.h"
#include "framework/actor/IDamageable.h"
#include "framework/actor/VitalsGameLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcAgent.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<EntityDamageDealer>().done();
}

// The cast selects the two-argument member overload, since DealDamage is also the name of a static
// function.
void EntityDamageDealer::Awake() {
    using Tryer = bool (EntityDamageDealer::*)(const DamageInfo&, IDamageable*);
    if (Varnholt::Entity* entity = Entity())
        entity->DealDamage.SetTryer({this, static_cast<Tryer>(&EntityDamageDealer::DealDamage)});
}

bool EntityDamageDealer::DealDamage(const DamageInfo& damage, IDamageable* target) {
    // A broken record would poison whatever health it reached.
    if (!std::isfinite(damage.Delta) || !std::isfinite(damage.HitImpulse)) return false;
    platform::Transform* hitObject = damage.HitObject.get();
    if (hitObject) {
        if (auto* agent = hitObject->GetComponentInParent<platform::NpcAgent>(true)) {
            Varnholt::Entity* dealer = Entity();
            const platform::Transform& attacker = dealer ? dealer->transform() : transform();
            // Harm is a negative Delta, while the agent takes a positive whole amount: -12.7
            // arrives as 12, and -0.6 as 0.
            agent->Damage(-std::trunc(damage.Delta), platform::NpcAttackerKind::Player, &attacker,
                          std::trunc(damage.HitImpulse), false);
            return true;
        }
        // A refusal by the game is not final; the hit falls through to the receivers below.
        if (VitalsGameLink::Current().DeductTargetHealth(*hitObject, kTargetDamage)) return true;
    }
    if (target) {
        DealDamage(*target, damage);
        return true;
    }
    if (!hitObject) return false;
    // Looks on the hit object itself, not its parents, unlike the agent lookup above.
    auto* damageable = hitObject->GetComponent<IDamageable>();
    if (!damageable) return false;
    damageable->TakeDamage(damage);
    return true;
}

void EntityDamageDealer::DealDamage(IDamageable& target, const DamageInfo& damage) {
    target.TakeDamage(damage);
}

}  // namespace Varnholt
