/*
 * Builds one slot widget per container slot and links the pairs by index. On attachment the
 * player's named container is looked up and passed to AttachToContainer, which generates the
 * widgets first and links them afterwards. Selection is tracked here too, with at most one
 * remembered widget. Other widgets read the generated list, so its order must match the
 * container's slots.
 */
#include "framework/ui/UI_ItemContainerInterface.h"

#include "framework/items/Inventory.h"
#include "framework/items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_ItemContainerInterface>().done();
}

void UI_ItemContainerInterface::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_SlotTemplate", m_SlotTemplate);
    platform::Field(v, "m_SlotsParent", m_SlotsParent);
    platform::Field(v, "m_DefaultSlotCount", m_DefaultSlotCount);
    platform::Field(v, "m_DisableTemplateAfterGen", m_DisableTemplateAfterGen);
    platform::Field(v, "m_IsPlayerContainer", m_IsPlayerContainer);
    platform::Field(v, "m_ContainerName", m_ContainerName);
}

Items::ItemContainer* UI_ItemContainerInterface::ItemContainer() const {
    // A missing container is logged as an error on each call, so this is no quiet test for a link;
    // the caller still gets null.
    if (!m_ItemContainer) platform::Log::Error("There's no item container linked. Can't retrieve any!");
    return m_ItemContainer;
}

bool UI_ItemContainerInterface::GenerateSlots(int count) {
    if (!m_SlotTemplate) {
        platform::Log::Error("No slot template is provided, can't generate any slots.");
        return false;
    }
    platform::GameObject* parent = m_SlotsParent ? &m_SlotsParent->gameObject() : nullptr;
    if (!parent) {
        platform::Log::Warning("The slots parent is not assigned. Will parent them under this object.");
        parent = &gameObject();
    }
    // Old widgets lose their listener before the list is cleared, while they can still be reached
    // through it.
    for (auto& slot : m_SlotInterfaces)
        if (slot) slot->Refresh.RemoveListener({this, &UI_ItemContainerInterface::OnSlotRefresh});
    m_SlotInterfaces.clear();
    platform::GameObject& original = m_SlotTemplate->gameObject();
    for (const auto& child : parent->children())
        if (child.get() != &original && child->GetComponent<UI_ItemSlotInterface>())
            platform::Engine::current().Destroy(child.get());
    const bool wasActive = original.activeSelf();
    // The template is switched on before cloning so that the copies are made from an active
    // object; its former state is noted first.
    original.SetActive(true);
    for (int i = 0; i < count; ++i) {
        platform::GameObject* clone = platform::ObjectCloner::Clone(original, parent);
        // The clone has this component because the template is itself a slot widget.
        auto* slot = clone->GetComponent<UI_ItemSlotInterface>();
        slot->Refresh.AddListener({this, &UI_ItemContainerInterface::OnSlotRefresh});
        m_SlotInterfaces.emplace_back(slot);
    }
    if (auto* rect = platform::RectTransform::Of(original.transform())) rect->SetAnchoredPosition({0, 0});
    // A template that was inactive before goes back to inactive even if the setting would leave it
    // on.
    if (m_DisableTemplateAfterGen || !wasActive) original.SetActive(false);
    return true;
}

void UI_ItemContainerInterface::Select(int index) {
    // An index out of range keeps the present selection.
    if (index < 0 || index >= static_cast<int>(m_SlotInterfaces.size())) return;
    if (UI_ItemSlotInterface* slot = m_SlotInterfaces[static_cast<size_t>(index)].get()) Select(*slot);
}

void UI_ItemContainerInterface::Select(UI_ItemSlotInterface& slot) {
    // The old widget is deselected first, so choosing the same slot again still leaves it
    // selected.
    if (m_Selected) m_Selected->Deselect();
    m_Selected = &slot;
    slot.Select();
}

// Clears every widget, not just the remembered one, so a slot selected by other means is reset
// too.
void UI_ItemContainerInterface::DeselectAll() {
    for (auto& slot : m_SlotInterfaces)
        if (slot) slot->Deselect();
    m_Selected = nullptr;
}

void UI_ItemContainerInterface::OnAttachment() {
    if (!m_IsPlayerContainer) return;
    Items::Inventory* inventory = PlayerStorage();
    // A missing inventory or an unknown name leaves the row without widgets or container.
    if (Items::ItemContainer* container = inventory ? inventory->GetContainerWithName(m_ContainerName) : nullptr)
        AttachToContainer(*container);
}

void UI_ItemContainerInterface::AttachToContainer(Items::ItemContainer& container) {
    // If generation fails, the earlier container stays linked. On success the list holds exactly
    // Count() widgets, which makes the indexing below valid.
    if (!GenerateSlots(container.Count())) return;
    m_ItemContainer = &container;
    for (int i = 0; i < container.Count(); ++i)
        if (UI_ItemSlotInterface* slot = m_SlotInterfaces[static_cast<size_t>(i)].get()) slot->LinkToSlot(container[i]);
}

void UI_ItemContainerInterface::DetachFromContainer() {
    // The widgets are only unlinked; they stay in the list and are not destroyed.
    for (auto& slot : m_SlotInterfaces)
        if (slot) slot->UnlinkFromSlot();
}

}  // namespace Varnholt::UserInterface
