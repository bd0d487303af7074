/*
 * Picks the resistance that matches a damage record's type and exposes the five stored fractions
 * to field visitors. The record's amount is not read or changed here; the caller gets only the
 * fraction.
 */
#include "framework/actor/DamageResistance.h"

#include "framework/player/DamageInfo.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

float DamageResistance::GetDamageResistance(const DamageInfo& damage) const {
    // There is no default label, so a compiler that checks switches can point out a newly added
    // type.
    switch (damage.DamageType) {
        case DamageType::Generic:
            return m_GenericResistance;
        case DamageType::Cut:
            return m_CutResistance;
        case DamageType::Hit:
            return m_HitResistance;
        case DamageType::Stab:
            return m_StabResistance;
        case DamageType::Bullet:
            return m_BulletResistance;
        case DamageType::Explosion:
        case DamageType::Fire:
            return 0;
    }
    // Reached only by a value outside the listed types, which then meets no resistance.
    return 0;
}

void DamageResistance::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_GenericResistance", m_GenericResistance);
    Field(v, "m_CutResistance", m_CutResistance);
    Field(v, "m_HitResistance", m_HitResistance);
    Field(v, "m_StabResistance", m_StabResistance);
    Field(v, "m_BulletResistance", m_BulletResistance);
}

}  // namespace Varnholt
