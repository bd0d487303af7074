/*
 * Holds one item's property value and tells listeners when it changes. The typed setters check the
 * property's type, silently ignore a mismatch, and pass through SetInternalValue, which does no
 * type check itself.
 */
#include "framework/items/ItemProperty.h"

#include <algorithm>

#include "framework/items/ItemPropertyInfo.h"

namespace Varnholt::Items {

ItemProperty::ItemProperty(const ItemPropertyInfo& info)
    : m_Changed(std::make_shared<ChangedMessage>()),
      m_Name(info.Name()),
      m_Type(info.Type()),
      m_Value(info.GetInternalValue()) {}

void ItemProperty::SetBoolean(bool value) {
    if (m_Type == ItemPropertyType::Boolean) SetInternalValue(value ? 1.f : 0.f);
}

void ItemProperty::SetInteger(int value) {
    if (m_Type == ItemPropertyType::Integer) SetInternalValue(static_cast<float>(value));
}

void ItemProperty::SetFloat(float value) {
    if (m_Type == ItemPropertyType::Float) SetInternalValue(value);
}

void ItemProperty::SetItemId(int value) {
    // The limit stays below 16777216, up to which a float holds every whole number exactly, so ids
    // survive the conversion.
    if (m_Type == ItemPropertyType::ItemId)
        SetInternalValue(static_cast<float>(std::clamp(value, -9999999, 9999999)));
}

void ItemProperty::SetInternalValue(float value) {
    const float previous = m_Value;
    m_Value = value;
    // Sent after storing, so listeners read the new value. Shallow copies share the message, so
    // the argument tells which copy changed.
    if (value != previous) m_Changed->Send(*this);
}

}  // namespace Varnholt::Items
