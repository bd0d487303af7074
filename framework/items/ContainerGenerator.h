#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/items/ItemContainerFlags.h"

namespace platform {
class Transform;
}

namespace Varnholt::Items {

class ItemContainer;

// The authored description of one container of an inventory.
class ContainerGenerator {
public:
    std::string m_Name;
    ItemContainerFlags m_Flag = ItemContainerFlags::Everything;
    int m_Size = 1;
    bool m_OneStackPerItem = false;
    // Empty lists impose no rule.
    std::vector<std::string> m_ValidCategories;
    std::vector<std::string> m_RequiredProperties;

    const std::string& Name() const { return m_Name; }
    int Size() const { return m_Size; }
    std::shared_ptr<ItemContainer> GenerateContainer(platform::Transform* parent) const;

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::Items
