/*
 * Produces the starting value for a new item's property, either the fixed one or a draw from the
 * shared random source. Each call draws anew, so a caller that needs a stable value must keep the
 * result.
 */
#include "framework/items/ItemPropertyInfo.h"

#include "platform/core/Random.h"

namespace Varnholt::Items {

float ItemPropertyInfo::GetInternalValue() const {
    platform::Random& random = platform::Random::Shared();
    switch (m_Type) {
        // These types ignore m_UseRandomValue and its range.
        case ItemPropertyType::Boolean:
        case ItemPropertyType::ItemId:
            return m_FixedValue;
        case ItemPropertyType::Integer:
            if (!m_UseRandomValue) return m_FixedValue;
            // Both ends lose their fraction before the draw: a range of 1.9 to 5.9 becomes 1 to 5
            // and gives 1, 2, 3 or 4.
            return static_cast<float>(
                random.Range(static_cast<int>(m_RandomValueRange.x), static_cast<int>(m_RandomValueRange.y)));
        case ItemPropertyType::Float:
            if (!m_UseRandomValue) return m_FixedValue;
            return random.Range(m_RandomValueRange.x, m_RandomValueRange.y);
    }
    return 0;
}

void ItemPropertyInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Name", m_Name);
    Field(v, "m_Type", m_Type);
    Field(v, "m_FixedValue", m_FixedValue);
    Field(v, "m_UseRandomValue", m_UseRandomValue);
    Field(v, "m_RandomValueRange", m_RandomValueRange);
}

}  // namespace Varnholt::Items
