/*
 * Keeps a UI slot in step with the item slot it is linked to, from LinkToSlot until UnlinkFromSlot
 * or destruction, by sending each change the item slot reports through OnSlotChanged to DoRefresh.
 */
#pragma once
#include <memory>

#include "framework/items/SlotChangeType.h"
#include "framework/ui/UI_Slot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Varnholt::Items {
class Item;
class ItemSlot;
}  // namespace Varnholt::Items

namespace Varnholt::UserInterface {

class UI_ItemContainerInterface;

// A slot widget bound to one item slot: shows its item's icon and stack.
class UI_ItemSlotInterface : public UI_Slot {
    HM_COMPONENT(UI_ItemSlotInterface)

public:
    Items::ItemSlot* ItemSlot() const;
    bool HasItem() const;
    std::shared_ptr<Items::Item> Item() const;
    UI_ItemContainerInterface* Parent() const;

    void LinkToSlot(Items::ItemSlot& slot);
    void UnlinkFromSlot();
    // Also reached on each slot change, so an override takes effect there too.
    virtual void DoRefresh();

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Text> m_Stack;  // optional

private:
    void OnSlotChanged(Items::ItemSlot&, Items::SlotChangeType) { DoRefresh(); }
    void OnStateChanged(State state);

    platform::Ref<UI_ItemContainerInterface> m_Parent;
    platform::Color m_NormalStackColor{0.5f, 0.5f, 0.5f, 1};
    platform::Color m_HighlightStackColor{0, 0, 0, 1};
    // Not owned. Null means unlinked, which HasItem and Item report as an empty slot.
    Items::ItemSlot* m_ItemSlot = nullptr;
};

}  // namespace Varnholt::UserInterface
