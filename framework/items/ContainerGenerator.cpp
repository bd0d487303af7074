/*
 * Turns an authored container description into a live one: each GenerateContainer call builds a
 * separate ItemContainer from the same fields and leaves the generator unchanged, while Reflect
 * exposes those fields by name.
 */
#include "framework/items/ContainerGenerator.h"

#include "framework/items/ItemContainer.h"

namespace Varnholt::Items {

std::shared_ptr<ItemContainer> ContainerGenerator::GenerateContainer(platform::Transform* parent) const {
    return std::make_shared<ItemContainer>(m_Name, m_Size, parent, m_Flag, m_OneStackPerItem,
                                           m_ValidCategories, m_RequiredProperties);
}

void ContainerGenerator::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Name", m_Name);
    Field(v, "m_Flag", m_Flag);
    Field(v, "m_Size", m_Size);
    Field(v, "m_OneStackPerItem", m_OneStackPerItem);
    Field(v, "m_ValidCategories", m_ValidCategories);
    Field(v, "m_RequiredProperties", m_RequiredProperties);
}

}  // namespace Varnholt::Items
