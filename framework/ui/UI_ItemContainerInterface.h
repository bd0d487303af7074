/*
 * Declares a slot row that can fill itself from the player's inventory or be attached to a
 * container by other code. Widgets are reached through the slot list or by index, and their
 * refresh events are passed on through one message.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/ui/UI_ItemSlotInterface.h"
#include "framework/ui/UserInterfaceBehaviour.h"

namespace Varnholt::Items {
class ItemContainer;
}

namespace Varnholt::UserInterface {

// A row of slot widgets cloned from a template and bound to one named container of the player.
class UI_ItemContainerInterface : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_ItemContainerInterface)

public:
    Message<UI_Slot&> SlotInterfaceRefresh;

    const std::vector<platform::Ref<UI_ItemSlotInterface>>& SlotInterfaces() const { return m_SlotInterfaces; }
    Items::ItemContainer* ItemContainer() const;

    // Makes widgets without linking them to a container.
    bool GenerateSlots() { return GenerateSlots(m_DefaultSlotCount); }
    bool GenerateSlots(int count);
    void Select(int index);
    void Select(UI_ItemSlotInterface& slot);
    void DeselectAll();
    void AttachToContainer(Items::ItemContainer& container);
    void DetachFromContainer();

    void Reflect(platform::FieldVisitor& v) override;
    void OnAttachment() override;

private:
    // Relays every widget's refresh, so a listener subscribes once here and need not follow
    // widgets as they are regenerated.
    void OnSlotRefresh(UI_Slot& slot) { SlotInterfaceRefresh.Send(slot); }

    platform::Ref<UI_ItemSlotInterface> m_SlotTemplate;
    platform::Ref<platform::RectTransform> m_SlotsParent;
    int m_DefaultSlotCount = 0;
    bool m_DisableTemplateAfterGen = true;
    std::vector<platform::Ref<UI_ItemSlotInterface>> m_SlotInterfaces;
    platform::Ref<UI_ItemSlotInterface> m_Selected;
    // When false, attachment does nothing and AttachToContainer must be called from outside.
    bool m_IsPlayerContainer = true;
    std::string m_ContainerName;
    // Not owned, so the container must outlive its use here; set only after the widgets were
    // generated.
    Items::ItemContainer* m_ItemContainer = nullptr;
};

}  // namespace Varnholt::UserInterface
