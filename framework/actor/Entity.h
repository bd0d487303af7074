#pragma once
#include <vector>

#include "framework/actor/Activity.h"
#include "framework/actor/Attempt.h"
#include "framework/actor/ForwardRef.h"
#include "framework/actor/ForwardTypes.h"
#include "framework/actor/Message.h"
#include "framework/actor/Value.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Varnholt {

// Anything that has health and can be damaged. It owns nothing but the event members through which
// its parts (components deriving from EntityComponent, on its object or below) talk to each other.
class Entity : public platform::Component {
    HM_COMPONENT(Entity)

public:
    Value<float> Health{100.f};
    // Tryer: the vitals; tried by hit boxes, regeneration and healing items.
    Attempt<DamageInfo> ChangeHealth;
    // Tryer: the entity's damage dealer; tried by weapons, projectiles, explosions and fires.
    Attempt<DamageInfo, IDamageable*> DealDamage;
    Value<bool> IsGrounded{true};
    // Metres per second, world space.
    Value<platform::Vector3> Velocity;
    Value<platform::Vector3> LookDirection;
    // Impact speed on landing.
    Message<float> FallImpact;
    Message<> Death;
    Message<> Respawn;
    // The hit boxes on this object and its active children, gathered at the entity's start.
    std::vector<ForwardRef<Hitbox>> Hitboxes;

    void Reflect(platform::FieldVisitor& v) override;

    const ForwardRef<Items::Inventory>& Inventory() const { return m_Inventory; }

    // Entity start: gathers the hit boxes, then tells every part below, inactive ones included.
    void Start() override;

private:
    ForwardRef<Items::Inventory> m_Inventory{"Inventory"};
};

}  // namespace Varnholt
