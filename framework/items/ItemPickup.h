#pragma once
#include <memory>
#include <string>

#include "framework/items/InteractiveObject.h"
#include "framework/items/ItemContainerFlags.h"
#include "platform/core/Math.h"

namespace Varnholt::Items {

class Item;
class ItemInfo;

// One item lying in the world. Taking it puts the item into the humanoid's inventory, shows a
// message, records the loot with the game and checks the job's tasks.
class ItemPickup : public InteractiveObject {
    HM_COMPONENT(ItemPickup)

public:
    enum class PickUpMethod : int32_t { TriggerBased = 0, InteractionBased = 1 };

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnInteractionEnd(Humanoid* humanoid) override;

    const std::shared_ptr<Item>& ItemInstance() const { return m_ItemInstance; }
    // The name of the item it holds (or will hold once awake): what a job's task asks for.
    const std::string& ItemName() const { return m_Item; }
    void SetItem(std::shared_ptr<Item> item);
    // The prompt: the authored one with the item's name in upper case for {0}, and " x N" for a stack.
    void SetInteractionText(const Item& item);
    virtual void TryPickUp(Humanoid* humanoid, float interactProgress);
    // Records this pickup's item as held loot; and places it where its loot record says.
    void AddItemToInVentory();
    void SetMyPosition();

protected:
    static constexpr int kMessageLineHeight = 16;
    // "#RRGGBB" of a message colour.
    static std::string ColorHex(const platform::Color& color);
    // "Picked up <color=#F99921>clock</color>" (with " x N" for a stackable kind).
    void PushPickedUpMessage(const Item& item, int count);
    void PushInventoryFull();

    std::string m_Item;
    int m_ItemCount = 1;
    ItemContainerFlags m_TargetContainers = ItemContainerFlags::Storage;
    PickUpMethod m_PickUpMethod = PickUpMethod::InteractionBased;
    float m_TriggerRadius = 0.5f;
    platform::Color m_BaseMessageColor{1.f, 1.f, 1.f, 0.678f};
    platform::Color m_ItemCountColor{0.976f, 0.6f, 0.129f, 1.f};
    platform::Color m_InventoryFullColor{1.f, 0.f, 0.f, 1.f};
    std::shared_ptr<Item> m_ItemInstance;
    std::string m_InitialInteractionText;

private:
    // The loot duplicate the game made for a second item of a kind: the held item takes its name.
    void StandInForDuplicate(Humanoid& humanoid, int pickedId, const ItemInfo& duplicate);
};

}  // namespace Varnholt::Items

HM_ENUM_NAMES(Varnholt::Items::ItemPickup::PickUpMethod, "TriggerBased", "InteractionBased");
