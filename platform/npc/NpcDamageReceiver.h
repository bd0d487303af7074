#pragma once
// What an agent's attack calls on its target. The receiver is looked up on the object the attack
// reached (the target, or for a shot the collider it hit) and then on its parents, so a hit box or
// the actor at its root can take it. Nothing in the platform implements it: the actor framework does.
#include "platform/core/Math.h"

namespace platform {

class Transform;

struct NpcHit {
    float amount = 0;                  // health to take, positive
    const Transform* attacker = nullptr;  // the agent that attacks
    Vector3 hitPoint{0};               // world point the blow or bullet reached
};

class NpcDamageReceiver {
public:
    virtual ~NpcDamageReceiver() = default;
    virtual void TakeNpcDamage(const NpcHit& hit) = 0;
};

}  // namespace platform
