#pragma once
#include <string>
#include <vector>

#include "framework/actor/EntityComponent.h"
#include "framework/items/ItemGenerator.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {

// Fills named containers of its entity's inventory with authored starting items, once, when the
// entity starts.
class StartupInventory : public EntityComponent {
    HM_COMPONENT(StartupInventory)

public:
    struct ItemContainerStartupItems {
        std::string Name;  // the container's name
        std::vector<ItemGenerator> StartupItems;
        void Reflect(platform::FieldVisitor& v);
    };

    std::vector<ItemContainerStartupItems> m_ItemContainersStartupItems;

    void Reflect(platform::FieldVisitor& v) override;
    void OnEntityStart() override { AddItemsToInventory(); }

    void AddItemsToInventory();
};

}  // namespace Varnholt::Items
