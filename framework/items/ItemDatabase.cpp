/*
 * Finds the item database asset, keeps one shared instance and answers lookups on it by name, id,
 * category or position. LoadAsset runs OnEnable, which flattens the categories into m_Items and
 * the two hash tables and then goes over the ids. Lookups by item name or id read the tables and
 * log an error when there is no asset; those on categories and properties walk the authored lists
 * and stay quiet. The categories are the source and the tables are derived, so a change to a
 * category reaches the tables only through GenerateDictionaries.
 */
#include "framework/items/ItemDatabase.h"

#include <algorithm>

#include "framework/items/IdGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataAssetFile.h"

namespace Varnholt::Items {

namespace {

// Returned by reference, so that Instance can fill the one shared holder and Forget can empty it.
std::shared_ptr<ItemDatabase>& Held() {
    static std::shared_ptr<ItemDatabase> held;
    return held;
}

// Limits the draws for each definition, so RefreshItemIDs ends even if the generator keeps giving
// ids that are taken.
constexpr int kIdAttempts = 50;

}  // namespace

std::shared_ptr<ItemDatabase> ItemDatabase::LoadAsset(const std::string& path, std::string& error) {
    std::shared_ptr<ItemDatabase> database = platform::DataAssetFile::Load<ItemDatabase>(path, error);
    // The tables are not among the reflected fields, so a freshly loaded database has none until
    // this builds them.
    if (database) database->OnEnable();
    return database;
}

ItemDatabase* ItemDatabase::Instance() {
    std::shared_ptr<ItemDatabase>& held = Held();
    // Only a success is kept: while no asset is found, each call searches again. Of several assets
    // the first one found is used.
    if (!held) {
        // The root of the assets folder only: the resources root, not every scene and prefab.
        const auto found = platform::AssetDatabase::LoadAll<ItemDatabase>("");
        if (!found.empty()) held = found.front();
    }
    return held.get();
}

// Definitions belong to the database through shared pointers, so raw pointers from earlier lookups
// may dangle once it is released.
void ItemDatabase::Forget() {
    Held().reset();
}

ItemDatabase* ItemDatabase::Checked() {
    ItemDatabase* database = Instance();
    if (!database) platform::Log::Error("No item database asset found in the Resources folder!");
    return database;
}

ItemInfo* ItemDatabase::GetItemByName(const std::string& name) {
    ItemDatabase* database = Checked();
    if (!database) return nullptr;
    const auto it = database->m_ItemsByName.find(name);
    return it == database->m_ItemsByName.end() ? nullptr : it->second.get();
}

ItemInfo* ItemDatabase::GetItemById(int id) {
    ItemDatabase* database = Checked();
    if (!database) return nullptr;
    const auto it = database->m_ItemsById.find(id);
    return it == database->m_ItemsById.end() ? nullptr : it->second.get();
}

bool ItemDatabase::TryGetItemByName(const std::string& name, ItemInfo*& info) {
    info = GetItemByName(name);
    return info != nullptr;
}

bool ItemDatabase::TryGetItemById(int id, ItemInfo*& info) {
    info = GetItemById(id);
    return info != nullptr;
}

// The pointer leads into the list of categories. Adding items to a category leaves it valid;
// adding or removing categories may not.
ItemCategory* ItemDatabase::GetCategoryByName(const std::string& name) {
    ItemDatabase* database = Instance();
    if (!database) return nullptr;
    for (ItemCategory& category : database->m_Categories)
        if (category.Name() == name) return &category;
    return nullptr;
}

int ItemDatabase::ReturnCategoryLenght(const std::string& name) {
    const ItemCategory* category = GetCategoryByName(name);
    return category ? static_cast<int>(category->Items().size()) : 0;
}

ItemCategory* ItemDatabase::GetRandomCategory() {
    ItemDatabase* database = Instance();
    // An empty list has to be turned away first, since no index would be valid for it.
    if (!database || database->m_Categories.empty()) return nullptr;
    const int count = static_cast<int>(database->m_Categories.size());
    return &database->m_Categories[static_cast<size_t>(platform::Random::Shared().Range(0, count))];
}

ItemInfo* ItemDatabase::GetRandomItemFromCategory(const std::string& name) {
    ItemCategory* category = GetCategoryByName(name);
    if (!category || category->Items().empty()) return nullptr;
    const int count = static_cast<int>(category->Items().size());
    return category->Items()[static_cast<size_t>(platform::Random::Shared().Range(0, count))].get();
}

// With 5 items, -3 gives the first and 9 the last; nullptr comes back only when there is no
// database or no item.
ItemInfo* ItemDatabase::GetItemAtIndex(int index) {
    ItemDatabase* database = Instance();
    if (!database || database->m_Items.empty()) return nullptr;
    const int last = static_cast<int>(database->m_Items.size()) - 1;
    return database->m_Items[static_cast<size_t>(std::clamp(index, 0, last))].get();
}

// The position is one in the flattened list, so it can be handed to GetItemAtIndex. An unknown id
// gives -1.
int ItemDatabase::IndexOfItem(int id) {
    ItemDatabase* database = Instance();
    if (!database) return -1;
    for (size_t i = 0; i < database->m_Items.size(); ++i)
        if (database->m_Items[i]->Id() == id) return static_cast<int>(i);
    return -1;
}

// Counts in the categories rather than in m_Items, so a removed definition stops counting before
// the tables are rebuilt.
int ItemDatabase::GetItemCount() {
    ItemDatabase* database = Instance();
    if (!database) return 0;
    int count = 0;
    for (const ItemCategory& category : database->m_Categories)
        count += static_cast<int>(category.Items().size());
    return count;
}

std::vector<std::string> ItemDatabase::GetItemNames() {
    std::vector<std::string> names;
    if (ItemDatabase* database = Instance())
        for (const ItemCategory& category : database->m_Categories)
            for (const auto& info : category.Items()) names.push_back(info->Name());
    return names;
}

std::vector<std::string> ItemDatabase::GetItemNamesFull() {
    std::vector<std::string> names;
    if (ItemDatabase* database = Instance())
        for (const ItemCategory& category : database->m_Categories)
            for (const auto& info : category.Items()) names.push_back(category.Name() + "/" + info->Name());
    return names;
}

std::vector<std::string> ItemDatabase::GetCategoryNames() {
    std::vector<std::string> names;
    if (ItemDatabase* database = Instance())
        for (const ItemCategory& category : database->m_Categories) names.push_back(category.Name());
    return names;
}

std::vector<std::string> ItemDatabase::GetPropertyNames() {
    std::vector<std::string> names;
    if (ItemDatabase* database = Instance())
        for (const ItemPropertyDefinition& property : database->m_ItemProperties)
            names.push_back(property.Name);
    return names;
}

// Returns a copy that callers may change freely, while the two lookups below point into the
// database itself.
std::vector<ItemPropertyDefinition> ItemDatabase::GetProperties() {
    ItemDatabase* database = Instance();
    return database ? database->m_ItemProperties : std::vector<ItemPropertyDefinition>{};
}

const ItemPropertyDefinition* ItemDatabase::GetPropertyByName(const std::string& name) {
    ItemDatabase* database = Instance();
    if (!database) return nullptr;
    for (const ItemPropertyDefinition& property : database->m_ItemProperties)
        if (property.Name == name) return &property;
    return nullptr;
}

const ItemPropertyDefinition* ItemDatabase::GetPropertyAtIndex(int index) {
    // Unlike GetItemAtIndex, an index out of range is refused here, not clamped.
    ItemDatabase* database = Instance();
    if (!database || index < 0 || index >= static_cast<int>(database->m_ItemProperties.size()))
        return nullptr;
    return &database->m_ItemProperties[static_cast<size_t>(index)];
}

// Works on the held database, whichever object it is called on.
ItemInfo* ItemDatabase::AddItemInCategory(std::shared_ptr<ItemInfo> info, const std::string& categoryName) {
    ItemDatabase* database = Instance();
    if (!database || !info) return nullptr;
    ItemCategory* category = GetCategoryByName(categoryName);
    if (!category) return nullptr;
    // Only the category's inner list grows, so the category pointer stays good for the return
    // below.
    category->Items().push_back(std::move(info));
    database->GenerateDictionaries();
    database->RefreshItemIDs();
    return category->Items().back().get();
}

std::string ItemDatabase::RemoveItemFromCategory(const std::string& itemName,
                                                 const std::string& categoryName) {
    ItemCategory* category = GetCategoryByName(categoryName);
    if (!category) return {};
    auto& items = category->Items();
    // The first definition of a category is never removed; a category with one reports it.
    if (items.size() < 2) return items.empty() ? std::string() : items.front()->Name();
    // The search starts at the second entry, and only the first match goes. Asking for the first
    // definition of a longer category therefore gives an empty string, unless a later one shares
    // its name.
    for (auto it = items.begin() + 1; it != items.end(); ++it) {
        if ((*it)->Name() != itemName) continue;
        // Copied before the erase, which may release the definition and its name with it.
        std::string name = (*it)->Name();
        items.erase(it);
        return name;
    }
    return {};
}

void ItemDatabase::GenerateDictionaries() {
    m_Items.clear();
    m_ItemsByName.clear();
    m_ItemsById.clear();
    for (const ItemCategory& category : m_Categories) {
        for (const auto& info : category.Items()) {
            m_Items.push_back(info);
            // try_emplace leaves an existing entry alone, so of definitions sharing a name or an
            // id the first in database order is the one found. m_Items still lists them all.
            m_ItemsByName.try_emplace(info->Name(), info);
            m_ItemsById.try_emplace(info->Id(), info);
        }
    }
}

// Gives a new id to each definition whose id is 0 or already used earlier in database order. With
// ids 7, 7, 0 the first keeps its 7 and the other two are drawn anew.
void ItemDatabase::RefreshItemIDs() {
    std::vector<int> ids;
    // All ids are gathered first, so a new draw is also checked against definitions that the loop
    // has not reached yet.
    for (const ItemCategory& category : m_Categories)
        for (const auto& info : category.Items()) ids.push_back(info->Id());
    // Runs alongside the nested loops, which must visit the definitions in the same order as the
    // gathering above.
    size_t k = 0;
    for (ItemCategory& category : m_Categories) {
        for (const auto& info : category.Items()) {
            int id = ids[k];
            int attempts = 0;
            // An id is good when nobody has it or when its first holder is this very position, k.
            const auto good = [&] {
                if (id == 0) return false;
                const auto first = std::find(ids.begin(), ids.end(), id);
                return first == ids.end() || static_cast<size_t>(first - ids.begin()) == k;
            };
            while (!good() && attempts < kIdAttempts) {
                id = IdGenerator::GenerateIntegerId();
                ++attempts;
            }
            if (attempts == kIdAttempts) {
                platform::Log::Error("Couldn't generate an unique id for item: " + info->Name());
                return;
            }
            // Written back so that later definitions are compared with the new id and not the old
            // one.
            ids[k] = id;
            AssignIdToItem(*info, id);
            ++k;
        }
    }
}

int ItemDatabase::AssignIdToItem(ItemInfo& info, int id) {
    info.SetId(id);
    return id;
}

void ItemDatabase::OnEnable() {
    GenerateDictionaries();
    RefreshItemIDs();
}

void ItemDatabase::OnValidate() {
    // Each definition carries its category's name, which containers compare with their valid
    // categories. Refreshing it here makes a renamed or moved entry match again.
    for (ItemCategory& category : m_Categories)
        for (const auto& info : category.Items()) info->SetCategory(category.Name());
    GenerateDictionaries();
    RefreshItemIDs();
}

// Only the authored lists are visited; the tables can be rebuilt from them.
void ItemDatabase::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Categories", m_Categories);
    Field(v, "m_ItemProperties", m_ItemProperties);
}

}  // namespace Varnholt::Items
