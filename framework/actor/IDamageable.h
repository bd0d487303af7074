#pragma once

namespace Varnholt {

struct DamageInfo;

// Anything that takes damage: hit boxes of actors, and world objects such as barrels.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(const DamageInfo& damage) = 0;
};

}  // namespace Varnholt
