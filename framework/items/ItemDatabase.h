#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/items/ItemCategory.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemPropertyDefinition.h"

namespace Varnholt::Items {

// Every kind of item, once: a data asset ({"type": "ItemDatabase", ...}) at the root of the assets
// folder, found by type and loaded on first use. Run-time additions (loot duplicates) last while
// the game runs.
class ItemDatabase {
public:
    static constexpr const char* kAssetType = "ItemDatabase";
    static std::shared_ptr<ItemDatabase> LoadAsset(const std::string& path, std::string& error);

    // The asset, looked for while none is held; nullptr when the assets folder has none.
    static ItemDatabase* Instance();
    static bool AssetExists() { return Instance() != nullptr; }
    // Drops the held asset, so the next use looks again (tests, a change of assets folder).
    static void Forget();

    // ---- Lookups on the asset (null, 0 or empty when there is none, with an error line) -------
    static ItemInfo* GetItemByName(const std::string& name);
    static ItemInfo* GetItemById(int id);
    static bool TryGetItemByName(const std::string& name, ItemInfo*& info);
    static bool TryGetItemById(int id, ItemInfo*& info);
    static ItemCategory* GetCategoryByName(const std::string& name);
    static int ReturnCategoryLenght(const std::string& name);
    static ItemCategory* GetRandomCategory();
    static ItemInfo* GetRandomItemFromCategory(const std::string& name);
    // The index is clamped to the flattened list.
    static ItemInfo* GetItemAtIndex(int index);
    static int IndexOfItem(int id);
    static int GetItemCount();
    static std::vector<std::string> GetItemNames();
    // "category/item".
    static std::vector<std::string> GetItemNamesFull();
    static std::vector<std::string> GetCategoryNames();
    static std::vector<std::string> GetPropertyNames();
    static std::vector<ItemPropertyDefinition> GetProperties();
    static const ItemPropertyDefinition* GetPropertyByName(const std::string& name);
    static const ItemPropertyDefinition* GetPropertyAtIndex(int index);

    // ---- Changes ---------------------------------------------------------------------------------
    // Appends `info` to the asset's category of that name and gives it a fresh id; the stored
    // definition, or nullptr when there is no such category.
    ItemInfo* AddItemInCategory(std::shared_ptr<ItemInfo> info, const std::string& categoryName);
    // Removes a definition other than the category's first; its name, or "" when nothing matched
    // (see the .cpp for the one-definition case). The tables keep it until the next rebuild.
    std::string RemoveItemFromCategory(const std::string& itemName, const std::string& categoryName);
    void GenerateDictionaries();
    void RefreshItemIDs();
    int AssignIdToItem(ItemInfo& info, int id);

    // Lifecycle: on activation (load), and after designers edit the asset.
    void OnEnable();
    void OnValidate();

    std::vector<ItemCategory>& Categories() { return m_Categories; }
    void Reflect(platform::FieldVisitor& v);

private:
    // The held asset, with the missing-database error when there is none.
    static ItemDatabase* Checked();

    std::vector<ItemCategory> m_Categories;
    std::vector<ItemPropertyDefinition> m_ItemProperties;
    // Built at run time: the definitions in database order, and by id and by name.
    std::vector<std::shared_ptr<ItemInfo>> m_Items;
    std::unordered_map<int, std::shared_ptr<ItemInfo>> m_ItemsById;
    std::unordered_map<std::string, std::shared_ptr<ItemInfo>> m_ItemsByName;
};

}  // namespace Varnholt::Items
