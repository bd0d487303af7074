/*
 * Hands a category's name and its list of item definitions to a field visitor.
 */
#include "framework/items/ItemCategory.h"

#include "framework/items/SharedRecordList.h"

namespace Varnholt::Items {

void ItemCategory::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Name", m_Name);
    Items::Field(v, "m_Items", m_Items);
}

}  // namespace Varnholt::Items
