#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/Message.h"
#include "framework/items/ItemProperty.h"

namespace Varnholt::Items {

class ItemInfo;

// One item: a kind from the database, a stack count and its own property values. Held through
// shared pointers by slots, pickups and the equipped-item value.
class Item {
public:
    // Forwards the Changed message of any of its properties.
    Message<ItemProperty&> PropertyChanged;
    Message<> StackChanged;

    // The count is kept within 1 ... the kind's stack size. Without custom properties the item gets
    // one new property per template of its kind; with them, shallow copies of those.
    Item(const ItemInfo& itemInfo, int count, const std::vector<ItemProperty>* customProperties = nullptr);
    ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Made only when the database knows the name; nullptr otherwise.
    static std::shared_ptr<Item> Create(const std::string& name, int count);
    // Checks as Create does and keeps nothing.
    static void CreaeItem(const std::string& name, int count);

    // The definition, looked up by name; nullptr once the database no longer has it.
    ItemInfo* Info() const;
    int Id() const { return m_Id; }
    const std::string& Name() const { return m_Name; }
    int CurrentStackSize() const { return m_CurrentStackSize; }
    void SetCurrentStackSize(int count);
    std::vector<ItemProperty>& Properties() { return m_Properties; }
    const std::vector<ItemProperty>& Properties() const { return m_Properties; }

    bool HasProperty(const std::string& name) const { return GetProperty(name) != nullptr; }
    ItemProperty* GetProperty(const std::string& name);
    const ItemProperty* GetProperty(const std::string& name) const;
    bool TryGetProperty(const std::string& name, ItemProperty*& property);

    // "Item Name: clock | Stack Size: 1".
    std::string ToString() const;

private:
    void OnPropertyChanged(ItemProperty& property) { PropertyChanged.Send(property); }
    Message<ItemProperty&>::Callback Forwarder() { return {this, &Item::OnPropertyChanged}; }

    int m_Id = 0;
    std::string m_Name;
    int m_CurrentStackSize = 1;
    std::vector<ItemProperty> m_Properties;
};

}  // namespace Varnholt::Items
