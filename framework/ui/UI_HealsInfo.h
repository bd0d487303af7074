/*
 * Declares a widget that is driven by events alone and has no per-frame update.
 */
#pragma once
#include <string>

#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Varnholt::Items {
class ItemContainer;
class ItemSlot;
}  // namespace Varnholt::Items

namespace Varnholt::UserInterface {

// How many healing items the player carries; shown when health runs low.
class UI_HealsInfo : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_HealsInfo)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void OnPostAttachment() override;

private:
    void UpdateHealsCount();
    // The changed slot is ignored, because the total is summed again from all slots.
    void OnContainerChanged(Items::ItemSlot&) { UpdateHealsCount(); }
    void OnHealthChanged(float health);

    platform::Ref<platform::Text> m_HealsAmountText;
    std::string m_HealsContainerName = "Heals Pouch";
    // At the default of 0, no health of zero or more counts as low.
    float m_LowHealthThreshold = 0;
    platform::Ref<platform::CanvasGroup> m_HealCanvas;
    // Found by name on attachment and not owned; null if the lookup fails.
    Items::ItemContainer* m_HealsContainer = nullptr;
};

}  // namespace Varnholt::UserInterface
