/*
 * Builds items from database definitions, passes on changes of their properties and looks the
 * definition up again by name when asked. Create goes through ItemDatabase to the constructor,
 * which fills the property list and then subscribes Forwarder to each entry; the destructor takes
 * those subscriptions off again.
 */
#include "framework/items/Item.h"

#include <algorithm>

#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemInfo.h"
#include "platform/core/ListenerOwner.h"
#include "platform/core/Log.h"

namespace Varnholt::Items {

// With a stack size of 10, a count of 0 becomes 1 and a count of 15 becomes 10.
Item::Item(const ItemInfo& itemInfo, int count, const std::vector<ItemProperty>* customProperties)
    : m_Id(itemInfo.Id()),
      m_Name(itemInfo.Name()),
      m_CurrentStackSize(count <= 0 ? 1 : std::min(count, itemInfo.StackSize())) {
    if (customProperties) {
        for (const ItemProperty& property : *customProperties)
            m_Properties.push_back(property.GetMemberwiseClone());
    } else {
        for (const ItemPropertyInfo& info : itemInfo.Properties()) m_Properties.emplace_back(info);
    }
    // The item removes these itself; they must not die with whichever component made the item.
    const platform::ListenerOwner::Scope ownerless(nullptr);
    for (ItemProperty& property : m_Properties) property.Changed().AddListener(Forwarder());
}

Item::~Item() {
    // Shallow copies share their Changed message with other items: leave no call to this one.
    for (ItemProperty& property : m_Properties) property.Changed().RemoveListener(Forwarder());
}

std::shared_ptr<Item> Item::Create(const std::string& name, int count) {
    if (!ItemDatabase::AssetExists()) {
        platform::Log::Warning("Can't create item with name '" + name +
                               "'. It doesn't exist in the database!");
        return nullptr;
    }
    // A name missing from an existing database gives nullptr without a warning from here.
    const ItemInfo* info = ItemDatabase::GetItemByName(name);
    return info ? std::make_shared<Item>(*info, count) : nullptr;
}

void Item::CreaeItem(const std::string& name, int count) {
    Create(name, count);
}

// Looked up at each call, so the result follows whichever database asset is held now.
ItemInfo* Item::Info() const {
    return ItemDatabase::GetItemByName(m_Name);
}

void Item::SetCurrentStackSize(int count) {
    if (count == m_CurrentStackSize) return;
    // Stored before sending, so listeners that read the count see the new one.
    m_CurrentStackSize = count;
    StackChanged.Send();
}

// The pointer leads into m_Properties and holds only while that list keeps its elements in place.
ItemProperty* Item::GetProperty(const std::string& name) {
    for (ItemProperty& property : m_Properties)
        if (property.Name() == name) return &property;
    return nullptr;
}

const ItemProperty* Item::GetProperty(const std::string& name) const {
    for (const ItemProperty& property : m_Properties)
        if (property.Name() == name) return &property;
    return nullptr;
}

bool Item::TryGetProperty(const std::string& name, ItemProperty*& property) {
    property = GetProperty(name);
    return property != nullptr;
}

std::string Item::ToString() const {
    return "Item Name: " + m_Name + " | Stack Size: " + std::to_string(m_CurrentStackSize);
}

}  // namespace Varnholt::Items
