#pragma once

namespace platform {
class FieldVisitor;
}

namespace Varnholt {

struct DamageInfo;

// The fraction of each kind of damage an actor shrugs off. Explosions and fire are never resisted.
struct DamageResistance {
    float m_GenericResistance = 0.1f;
    float m_CutResistance = 0.1f;
    float m_HitResistance = 0.1f;
    float m_StabResistance = 0.1f;
    float m_BulletResistance = 0.1f;

    float GetDamageResistance(const DamageInfo& damage) const;
    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt
