/*
 * Turns authored generators into items: an entry picks a container by name, and each of its
 * generators makes at most one AddItem call there, by its own name or by a chosen definition's id.
 */
#include "framework/items/StartupInventory.h"

#include "framework/actor/Entity.h"
#include "framework/items/Inventory.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemInfo.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Items {

namespace {
const bool registered = platform::TypeRegistry::Add<StartupInventory>().done();
}  // namespace

void StartupInventory::ItemContainerStartupItems::Reflect(platform::FieldVisitor& v) {
    Field(v, "Name", Name);
    Field(v, "StartupItems", StartupItems);
}

void StartupInventory::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_ItemContainersStartupItems", m_ItemContainersStartupItems);
}

// Keeps no record of having run, so a second call runs the generators again. Without an entity or
// an Inventory it does nothing, and a name that matches no container skips just that entry.
void StartupInventory::AddItemsToInventory() {
    Varnholt::Entity* entity = Entity();
    Inventory* inventory = entity ? entity->GetComponent<Inventory>() : nullptr;
    if (!inventory) return;
    for (const ItemContainerStartupItems& entry : m_ItemContainersStartupItems) {
        ItemContainer* container = inventory->GetContainerWithName(entry.Name);
        if (!container) continue;
        for (const ItemGenerator& generator : entry.StartupItems) {
            if (generator.GenerateMethod == ItemGenerator::Method::Specific) {
                container->AddItem(generator.Name, generator.GetRandomCount(), true);
                continue;
            }
            // A null choice skips this generator; the ones after it still run.
            const ItemInfo* definition = generator.ChooseDefinition();
            if (!definition) continue;
            container->AddItem(definition->Id(), generator.GetRandomCount());
        }
    }
}

}  // namespace Varnholt::Items
