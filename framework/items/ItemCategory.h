#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/items/ItemInfo.h"

namespace Varnholt::Items {

// A named group of item definitions; the order of categories and of items within them is the
// database order.
class ItemCategory {
public:
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::vector<std::shared_ptr<ItemInfo>>& Items() { return m_Items; }
    const std::vector<std::shared_ptr<ItemInfo>>& Items() const { return m_Items; }

    void Reflect(platform::FieldVisitor& v);

private:
    std::string m_Name;
    std::vector<std::shared_ptr<ItemInfo>> m_Items;
};

}  // namespace Varnholt::Items
