/*
 * Hands an item kind's fields to a visitor under fixed names. Those strings are separate from the
 * C++ members, so renaming a member does not rename what the visitor sees.
 */
#include "framework/items/ItemInfo.h"

#include "platform/data/Prefab.h"
#include "platform/ui/Sprite.h"

namespace Varnholt::Items {

void ItemInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "Price", Price);
    Field(v, "deposititem", deposititem);
    Field(v, "m_Name", m_Name);
    Field(v, "m_Id", m_Id);
    Field(v, "m_Category", m_Category);
    Field(v, "m_Icon", m_Icon);
    Field(v, "m_Description", m_Description);
    Field(v, "m_Pickup", m_Pickup);
    Field(v, "m_StackSize", m_StackSize);
    Field(v, "m_Properties", m_Properties);
}

}  // namespace Varnholt::Items
