#pragma once
#include <memory>
#include <string>

#include "framework/actor/PlayerComponent.h"
#include "platform/core/Object.h"

namespace Varnholt::Items {
class Item;
class ItemContainer;
class ItemSlot;
}  // namespace Varnholt::Items

namespace Varnholt::Equipment {

// Turns the holster's selected slot into equip requests and moves the selection by scrolling (the
// wheel, and the pad through the same axis) and by typed digits. Touch selects through the hotbar,
// which sets the selected slot itself.
class EquipmentSelection : public PlayerComponent {
    HM_COMPONENT(EquipmentSelection)

public:
    // Container changes do not draw items this soon after the start (the startup items arriving).
    static constexpr float kStartSelectDelay = 0.3f;

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void TrySelectSlot(int index);

private:
    void OnPlayerDropItem(const std::shared_ptr<Items::Item>&) {}
    void OnPlayerRespawn() { TrySelectSlot(m_FirstSelected); }
    void OnHolsterContainerUpdate(Items::ItemSlot& slot);
    void SelectByDigits();
    void SelectByKey(int index);
    void SelectByScrolling();
    // The next slot from m_CurrentScrollIndex one `step` at a time, wrapping; -1 when none will do.
    int NextScrollIndex(int step) const;
    void Select(int index);

    std::string m_HolsterContainerName = "Holster";
    int m_FirstSelected = 1;
    bool m_EnableScrolling = true;
    bool m_InvertScrollDirection = false;
    float m_ScrollThreshold = 0.3f;
    float m_ScrollPause = 0.3f;
    bool m_ScrollThroughEmptySlots = false;
    bool m_SelectByDigits = true;
    float m_SelectThreshold = 0.3f;

    // Owned by the inventory, which lives on the player as long as this part does.
    Items::ItemContainer* m_HolsterContainer = nullptr;
    int m_CurrentScrollIndex = 0;
    float m_CurScrollValue = 0;
    float m_NextTimeCanSelect = 0;
    float m_CanSelectTime = 0;
};

}  // namespace Varnholt::Equipment
