#pragma once
#include <memory>
#include <string>

#include "framework/actor/Message.h"
#include "framework/items/ItemPropertyType.h"

namespace Varnholt::Items {

class ItemPropertyInfo;

// One property value of one item. Every type keeps its value as a float: booleans as 0 or 1,
// integers and item ids as whole numbers.
class ItemProperty {
public:
    // Sent with the property itself whenever its value changes. Shared by shallow copies.
    using ChangedMessage = Message<ItemProperty&>;

    ItemProperty() : m_Changed(std::make_shared<ChangedMessage>()) {}
    // The template's value, drawn now for random templates.
    explicit ItemProperty(const ItemPropertyInfo& info);

    ChangedMessage& Changed() const { return *m_Changed; }
    const std::string& Name() const { return m_Name; }
    ItemPropertyType Type() const { return m_Type; }

    bool Boolean() const { return m_Value > 0; }
    int Integer() const { return static_cast<int>(m_Value); }
    float Float() const { return m_Value; }
    int ItemId() const { return static_cast<int>(m_Value); }
    // Each setter works only on a property of its own type.
    void SetBoolean(bool value);
    void SetInteger(int value);
    void SetFloat(float value);
    // Clamped to -9999999 ... 9999999.
    void SetItemId(int value);

    // Stores `value`; sends Changed if it differs.
    void SetInternalValue(float value);
    // A shallow copy: it shares this property's Changed message.
    ItemProperty GetMemberwiseClone() const { return *this; }

private:
    std::shared_ptr<ChangedMessage> m_Changed;
    std::string m_Name;
    ItemPropertyType m_Type = ItemPropertyType::Boolean;
    float m_Value = 0;
};

}  // namespace Varnholt::Items
