#pragma once
#include <memory>
#include <string>

#include "framework/actor/PlayerComponent.h"

namespace Varnholt::Items {
class Item;
class ItemContainer;
}  // namespace Varnholt::Items

namespace Varnholt::Equipment {

// Answers the player's Healing activity: draws the first healing item of its container, and when the
// healing ends uses one up and draws again what was held before.
class HealsManager : public PlayerComponent {
    HM_COMPONENT(HealsManager)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

    std::shared_ptr<Items::Item> TryGetHealingItem() const;

private:
    bool TryStart_Healing();
    void OnStop_Healing();

    std::string m_HealsContainerName = "Backpack";
    bool m_HealWhileRunning = false;
    bool m_HealWithMaxHealth = false;
    // Owned by the inventory, which lives on the player as long as this part does.
    Items::ItemContainer* m_HealsContainer = nullptr;
};

}  // namespace Varnholt::Equipment
