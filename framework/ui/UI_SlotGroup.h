#pragma once
#include <vector>

#include "framework/actor/Message.h"
#include "framework/ui/UI_Slot.h"
#include "platform/core/Component.h"

namespace Varnholt::UserInterface {

// Keeps one selected slot among a group: a press and release on a slot selects it, and the
// selection frame moves under it.
class UI_SlotGroup : public platform::Component {
    HM_COMPONENT(UI_SlotGroup)

public:
    Message<UI_Slot&> SlotSelected;

    UI_Slot* SelectedSlot() const { return m_SelectedSlot.get(); }
    void SetSlots(const std::vector<UI_Slot*>& slots);
    void SelectSlot(UI_Slot& slot);

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

private:
    void OnPointerDown(UI_Slot& slot, platform::PointerEventData&) { m_PointerDownSlot = &slot; }
    void OnPointerUp(UI_Slot& slot, platform::PointerEventData&) { SelectSlot(slot); }

    bool m_FindChildrenAtStart = true;
    bool m_SelectFirstChildAtStart = true;
    platform::Ref<platform::RectTransform> m_SelectionFrame;
    std::vector<platform::Ref<UI_Slot>> m_Slots;
    platform::Ref<UI_Slot> m_SelectedSlot;
    platform::Ref<UI_Slot> m_PointerDownSlot;
};

}  // namespace Varnholt::UserInterface
