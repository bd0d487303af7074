#pragma once
#include <string>
#include <vector>

#include "framework/items/ItemPropertyInfo.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Prefab.h"
#include "platform/ui/Sprite.h"

namespace Varnholt::Items {

// One kind of item, described once in the item database.
class ItemInfo {
public:
    // Sale value in cash, and the price shown.
    int Price = 0;
    // Delivered for a job rather than sold.
    bool deposititem = false;

    int Id() const { return m_Id; }
    void SetId(int id) { m_Id = id; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Category() const { return m_Category; }
    void SetCategory(std::string category) { m_Category = std::move(category); }
    const platform::Asset<platform::Sprite>& Icon() const { return m_Icon; }
    void SetIcon(const platform::Asset<platform::Sprite>& icon) { m_Icon.CopyFrom(icon); }
    const std::string& Description() const { return m_Description; }
    void SetDescription(std::string text) { m_Description = std::move(text); }
    // The world object that stands for the item; it carries an ItemPickup.
    const platform::Asset<platform::Prefab>& Pickup() const { return m_Pickup; }
    void SetPickup(const platform::Asset<platform::Prefab>& pickup) { m_Pickup.CopyFrom(pickup); }
    // The most one item of this kind can hold; 1 is not stackable.
    int StackSize() const { return m_StackSize; }
    void SetStackSize(int size) { m_StackSize = size; }
    const std::vector<ItemPropertyInfo>& Properties() const { return m_Properties; }
    std::vector<ItemPropertyInfo>& Properties() { return m_Properties; }
    bool DepositItem() const { return deposititem; }

    void Reflect(platform::FieldVisitor& v);

private:
    std::string m_Name;
    // Unique and non-zero once the database has refreshed its ids.
    int m_Id = 0;
    std::string m_Category;
    platform::Asset<platform::Sprite> m_Icon;
    std::string m_Description;
    platform::Asset<platform::Prefab> m_Pickup;
    int m_StackSize = 1;
    std::vector<ItemPropertyInfo> m_Properties;
};

}  // namespace Varnholt::Items
