#pragma once
#include <string>

#include "framework/items/ItemPropertyType.h"
#include "platform/core/Math.h"

namespace Varnholt::Items {

// The template of a property that every new item of a kind gets: a fixed value, or a range drawn
// once per item.
class ItemPropertyInfo {
public:
    std::string m_Name;
    ItemPropertyType m_Type = ItemPropertyType::Boolean;
    float m_FixedValue = 0;
    bool m_UseRandomValue = false;
    // (minimum, maximum); integers draw from minimum up to, not including, maximum.
    platform::Vector2 m_RandomValueRange{0, 0};

    const std::string& Name() const { return m_Name; }
    ItemPropertyType Type() const { return m_Type; }

    bool GetAsBoolean() const { return GetAsInteger() > 0; }
    int GetAsInteger() const { return static_cast<int>(GetInternalValue()); }
    float GetAsFloat() const { return GetInternalValue(); }
    // A fresh draw on every call for random templates.
    float GetInternalValue() const;

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::Items
