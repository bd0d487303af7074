/*
 * Makes a set of slots behave like radio buttons. Start can collect the child slots and hand them
 * to SetSlots, which subscribes to their pointer messages; a release then leads to SelectSlot,
 * which moves the selection and the frame and announces the result.
 */
#include "framework/ui/UI_SlotGroup.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_SlotGroup>().done();
}

void UI_SlotGroup::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_FindChildrenAtStart", m_FindChildrenAtStart);
    platform::Field(v, "m_SelectFirstChildAtStart", m_SelectFirstChildAtStart);
    platform::Field(v, "m_SelectionFrame", m_SelectionFrame);
}

void UI_SlotGroup::Start() {
    // Without the child search the first-child selection is skipped too, and the slots have to
    // come from a call to SetSlots.
    if (!m_FindChildrenAtStart) return;
    std::vector<UI_Slot*> found;
    gameObject().GetComponentsInChildren(found, true);
    SetSlots(found);
    if (m_SelectFirstChildAtStart && !found.empty()) SelectSlot(*found.front());
}

void UI_SlotGroup::SetSlots(const std::vector<UI_Slot*>& slots) {
    for (auto& slot : m_Slots) {
        if (!slot) continue;
        // Old subscriptions go first, so a slot that is in both the old and the new list does not
        // end up calling this group twice.
        slot->PointerDown.RemoveListener({this, &UI_SlotGroup::OnPointerDown});
        slot->PointerUp.RemoveListener({this, &UI_SlotGroup::OnPointerUp});
    }
    if (m_SelectedSlot) m_SelectedSlot->Deselect();
    if (slots.empty()) return;
    m_Slots.assign(slots.begin(), slots.end());
    for (UI_Slot* slot : slots) {
        slot->PointerDown.AddListener({this, &UI_SlotGroup::OnPointerDown});
        slot->PointerUp.AddListener({this, &UI_SlotGroup::OnPointerUp});
    }
}

void UI_SlotGroup::SelectSlot(UI_Slot& slot) {
    // The old slot is released before the new one is selected. Choosing the same slot again
    // therefore deselects and reselects it, and SlotSelected is sent once more.
    if (m_SelectedSlot) m_SelectedSlot->Deselect();
    m_SelectedSlot = &slot;
    slot.Select();
    if (m_SelectionFrame) {
        platform::GameObject& frame = m_SelectionFrame->gameObject();
        if (!frame.activeSelf()) frame.SetActive(true);
        frame.SetParent(&slot.gameObject(), false);
        m_SelectionFrame->SetAnchoredPosition({0, 0});
    }
    // Sent last, so listeners find SelectedSlot() and the frame already updated.
    SlotSelected.Send(slot);
}

}  // namespace Varnholt::UserInterface
