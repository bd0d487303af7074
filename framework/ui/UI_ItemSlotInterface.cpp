/*
 * Draws one item slot's contents and redraws them whenever that slot reports a change. LinkToSlot
 * stores the slot, listens to its Changed event and draws at once; later changes come back through
 * OnSlotChanged to DoRefresh. The slot is held by plain pointer, so it must outlive the link or be
 * unlinked first, since unlinking still calls into it.
 */
#include "framework/ui/UI_ItemSlotInterface.h"

#include "framework/items/Item.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemSlot.h"
#include "framework/ui/UI_ItemContainerInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
// Static initialisation runs this, so the type is registered without a call from elsewhere.
const bool registered = platform::TypeRegistry::Add<UI_ItemSlotInterface>().done();
}

void UI_ItemSlotInterface::Reflect(platform::FieldVisitor& v) {
    UI_Slot::Reflect(v);
    platform::Field(v, "m_Icon", m_Icon);
    platform::Field(v, "m_Stack", m_Stack);
    platform::Field(v, "m_NormalStackColor", m_NormalStackColor);
    platform::Field(v, "m_HighlightStackColor", m_HighlightStackColor);
}

void UI_ItemSlotInterface::Awake() {
    m_Parent = GetComponentInParent<UI_ItemContainerInterface>(true);
    StateChanged.AddListener({this, &UI_ItemSlotInterface::OnStateChanged});
}

void UI_ItemSlotInterface::OnDestroy() { UnlinkFromSlot(); }

void UI_ItemSlotInterface::OnStateChanged(State state) {
    if (m_Stack) m_Stack->color = state != State::Normal ? m_HighlightStackColor : m_NormalStackColor;
}

Items::ItemSlot* UI_ItemSlotInterface::ItemSlot() const {
    // An unlinked widget logs and returns null here, while HasItem and Item quietly treat it as
    // empty.
    if (!m_ItemSlot) platform::Log::Error("No item slot is linked to this interface.");
    return m_ItemSlot;
}

UI_ItemContainerInterface* UI_ItemSlotInterface::Parent() const { return m_Parent.get(); }

bool UI_ItemSlotInterface::HasItem() const { return m_ItemSlot && m_ItemSlot->HasItem(); }

std::shared_ptr<Items::Item> UI_ItemSlotInterface::Item() const {
    return m_ItemSlot ? m_ItemSlot->Item() : nullptr;
}

void UI_ItemSlotInterface::LinkToSlot(Items::ItemSlot& slot) {
    // Dropping the old link first keeps a relinked widget from hearing two slots, or the same slot
    // twice.
    UnlinkFromSlot();
    m_ItemSlot = &slot;
    slot.Changed.AddListener({this, &UI_ItemSlotInterface::OnSlotChanged});
    DoRefresh();
}

void UI_ItemSlotInterface::UnlinkFromSlot() {
    if (m_ItemSlot) m_ItemSlot->Changed.RemoveListener({this, &UI_ItemSlotInterface::OnSlotChanged});
    m_ItemSlot = nullptr;
}

void UI_ItemSlotInterface::DoRefresh() {
    const std::shared_ptr<Items::Item> item = Item();
    if (m_Icon) {
        m_Icon->SetEnabled(item != nullptr);
        // A kind without an icon keeps the authored placeholder rather than a blank square.
        if (item && item->Info() && !item->Info()->Icon().path().empty()) m_Icon->sprite.CopyFrom(item->Info()->Icon());
    }
    if (m_Stack) {
        const int stack = item ? item->CurrentStackSize() : 0;
        // A single item shows no count: a stack of 1 hides the text, a stack of 5 shows x5.
        m_Stack->SetEnabled(stack > 1);
        if (stack > 1) m_Stack->text = "x" + std::to_string(stack);
    }
    Refresh.Send(*this);
}

}  // namespace Varnholt::UserInterface
