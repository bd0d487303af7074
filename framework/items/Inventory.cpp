/*
 * Holds an entity's containers and spreads item operations over them in list order. Containers are
 * built from the authored descriptions on first need, in Awake or earlier if another component
 * asks, and building happens once. Two lists share ownership: one keeps the built containers, the
 * other adds those attached from outside, and most operations walk the second. A change in a
 * listed container is passed on as ContainerChanged, without saying which slot changed.
 */
#include "framework/items/Inventory.h"

#include <algorithm>

#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemInfo.h"
#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Items {

namespace {
const bool registered = platform::TypeRegistry::Add<Inventory>().done();
}

void Inventory::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_InitialContainers", m_InitialContainers);
}

void Inventory::Awake() {
    // Set before the database check, so Instance points here even when the component disables
    // itself.
    Instance = this;
    if (!ItemDatabase::AssetExists()) {
        platform::Log::Error("No ItemDatabase found, this storage component will be disabled!");
        SetEnabled(false);
        return;
    }
    BuildContainers();
}

// Walks the member list directly rather than through Containers(), so that tearing down an
// inventory that was never used does not build its containers.
void Inventory::OnDestroy() {
    // Containers added from outside may outlive this inventory.
    for (const auto& container : m_AllContainers) Listen(*container, false);
}

void Inventory::BuildContainers() {
    if (m_Built) return;
    // Set before the loop, so a call that comes back in while a container is being generated
    // cannot start a second build.
    m_Built = true;
    for (const ContainerGenerator& description : m_InitialContainers) {
        m_SavableContainers.push_back(description.GenerateContainer(&transform()));
        Listen(*m_SavableContainers.back(), true);
    }
    // Copies the pointers, not the containers. AddContainer changes only this copy, which keeps
    // outside containers out of the built list.
    m_AllContainers = m_SavableContainers;
}

void Inventory::Listen(ItemContainer& container, bool listen) {
    // Adding and removing build the same object-and-method pair, so removal names exactly the
    // listener that was added.
    const Message<ItemSlot&>::Callback callback{this, &Inventory::OnContainerChanged};
    if (listen)
        container.Changed.AddListener(callback);
    else
        container.Changed.RemoveListener(callback);
}

void Inventory::OnContainerChanged(ItemSlot&) {
    // A listener's failure must not undo or stop the change that caused it.
    try {
        ContainerChanged.Send();
    } catch (...) {
    }
}

// Hands out the live vector: calling AddContainer while looping over it would invalidate the
// loop's iterators.
const std::vector<std::shared_ptr<ItemContainer>>& Inventory::Containers() {
    BuildContainers();
    return m_AllContainers;
}

std::vector<std::string> Inventory::GetAllContainerNames() {
    std::vector<std::string> names;
    for (const auto& container : Containers()) names.push_back(container->Name());
    return names;
}

void Inventory::AddContainer(const std::shared_ptr<ItemContainer>& container, bool add) {
    if (!container) return;
    // Must come before the list is touched: a later first build assigns the whole list and would
    // wipe out a container added earlier.
    BuildContainers();
    const auto it = std::find(m_AllContainers.begin(), m_AllContainers.end(), container);
    if (add && it == m_AllContainers.end()) {
        m_AllContainers.push_back(container);
        Listen(*container, true);
    } else if (!add && it != m_AllContainers.end()) {
        // Done before the erase, because the argument may be a reference to the very list element
        // that is about to go.
        Listen(*container, false);
        m_AllContainers.erase(it);
    }
}

ItemContainer* Inventory::GetContainerWithFlags(ItemContainerFlags flags) {
    for (const auto& container : Containers())
        if (container->MatchesFlags(flags)) return container.get();
    return nullptr;
}

ItemContainer* Inventory::GetContainerWithName(const std::string& name) {
    for (const auto& container : Containers())
        if (container->Name() == name) return container.get();
    return nullptr;
}

bool Inventory::AddItem(const std::shared_ptr<Item>& item, bool makenew, bool JustAddInventory,
                        ItemContainerFlags flags) {
    if (!item) return false;
    const ItemInfo* info = item->Info();
    // Stackable items go in as a count, where makenew and JustAddInventory play no part, and true
    // means at least one was added. Other items, and those without an info, go in whole.
    if (info && info->StackSize() > 1) return AddStack(*item, flags) > 0;
    for (const auto& container : Containers())
        if (container->MatchesFlags(flags) && container->AddItem(item, makenew, JustAddInventory))
            return true;
    return false;
}

// Offers each container only what is still left. With a stack of 10, if the first container takes
// 6, the next is offered 4; if that takes 1, the result is 7 and the item keeps a count of 3.
int Inventory::AddStack(Item& item, ItemContainerFlags flags) {
    // A stack is added as a count: the part one container cannot take goes on to the next, and
    // what no container takes stays with the item, so nothing is lost on the way.
    const int count = item.CurrentStackSize();
    int added = 0;
    for (const auto& container : Containers()) {
        if (added >= count) break;
        if (!container->MatchesFlags(flags) || !container->AllowsItem(item)) continue;
        added += container->AddItem(item.Info(), count - added, true, &item.Properties());
    }
    if (added > 0 && added < count) item.SetCurrentStackSize(count - added);
    return added;
}

// A container that is full is not followed by the next one, unlike with a whole item. No matching
// container gives 0.
int Inventory::AddItem(const std::string& itemName, int amountToAdd, ItemContainerFlags flags, bool makenew) {
    ItemContainer* container = GetContainerWithFlags(flags);
    return container ? container->AddItem(itemName, amountToAdd, makenew) : 0;
}

int Inventory::AddItem(int id, int amountToAdd, ItemContainerFlags flags) {
    ItemContainer* container = GetContainerWithFlags(flags);
    return container ? container->AddItem(id, amountToAdd) : 0;
}

bool Inventory::RemoveItem(const std::shared_ptr<Item>& item) {
    for (const auto& container : Containers())
        if (container->RemoveItem(item)) return true;
    return false;
}

// Takes from matching containers in order until the amount is reached. To remove 5 where the first
// container gives up 3, the next is asked for 2. The result is lower than the amount when they run
// out.
int Inventory::RemoveItemsWithID(int id, int amountToRemove, ItemContainerFlags flags) {
    int removed = 0;
    for (const auto& container : Containers()) {
        if (removed >= amountToRemove) break;
        if (container->MatchesFlags(flags)) removed += container->RemoveItem(id, amountToRemove - removed);
    }
    return removed;
}

// A shortfall gives false, but whatever was found has already been removed. Check GetItemCount
// first where all or nothing is needed, remembering that it ignores flags.
bool Inventory::RemoveItemsWithID2(int id, int amountToRemove, ItemContainerFlags flags) {
    return RemoveItemsWithID(id, amountToRemove, flags) == amountToRemove;
}

int Inventory::RemoveItemsWithName(const std::string& itemName, int amountToRemove,
                                   ItemContainerFlags flags) {
    int removed = 0;
    for (const auto& container : Containers()) {
        if (removed >= amountToRemove) break;
        if (container->MatchesFlags(flags))
            removed += container->RemoveItem(itemName, amountToRemove - removed);
    }
    return removed;
}

// Counts across every listed container, including those attached from outside.
int Inventory::GetItemCount(const std::string& itemName) {
    int count = 0;
    for (const auto& container : Containers()) count += container->GetItemCount(itemName);
    return count;
}

int Inventory::GetItemCount(int id) {
    int count = 0;
    for (const auto& container : Containers()) count += container->GetItemCount(id);
    return count;
}

// Searches the built list only, so an item in a container attached from outside gives nullptr.
ItemSlot* Inventory::GetItemSlot(const std::shared_ptr<Item>& item) {
    BuildContainers();
    for (const auto& container : m_SavableContainers) {
        const int index = container->GetPositionOfItem(item);
        if (index >= 0) return &(*container)[index];
    }
    return nullptr;
}

ItemSlot* Inventory::GetItemSlot(const ItemInfo& info) {
    for (const auto& container : Containers()) {
        // An equality test, not MatchesFlags: a container that carries further flags besides this
        // one is passed over.
        if (container->Flag() != ItemContainerFlags::MyCategory) continue;
        const int index = container->GetSlotIndexForItem(info.Id());
        if (index >= 0) return &(*container)[index];
    }
    return nullptr;
}

}  // namespace Varnholt::Items
