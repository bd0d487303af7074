/*
 * Keeps a count of carried healing items on screen and shows its canvas when health is low.
 * Attachment finds the container by name, fills in the first count and subscribes to container,
 * healing and health events. The count and the visibility are updated separately, so the text
 * stays current while the canvas is hidden.
 */
#include "framework/ui/UI_HealsInfo.h"

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_HealsInfo>().done();
}

void UI_HealsInfo::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_HealsAmountText", m_HealsAmountText);
    platform::Field(v, "m_HealsContainerName", m_HealsContainerName);
    platform::Field(v, "m_LowHealthThreshold", m_LowHealthThreshold);
    platform::Field(v, "m_HealCanvas", m_HealCanvas);
}

void UI_HealsInfo::OnPostAttachment() {
    Varnholt::Player* player = Player();
    Items::Inventory* inventory = PlayerStorage();
    if (!player || !inventory) return;
    m_HealsContainer = inventory->GetContainerWithName(m_HealsContainerName);
    UpdateHealsCount();
    // Without a container the count text is left as it is, but the health listener below still
    // drives the canvas.
    if (m_HealsContainer) m_HealsContainer->Changed.AddListener({this, &UI_HealsInfo::OnContainerChanged});
    player->Healing.AddStopListener({this, &UI_HealsInfo::UpdateHealsCount});
    player->Health.AddChangeListener({this, &UI_HealsInfo::OnHealthChanged});
    OnHealthChanged(player->Health.Get());
}

void UI_HealsInfo::UpdateHealsCount() {
    if (!m_HealsContainer || !m_HealsAmountText) return;
    int count = 0;
    for (const auto& slot : m_HealsContainer->Slots())
        if (slot->HasItem()) count += slot->Item()->CurrentStackSize();
    m_HealsAmountText->text = "x " + std::to_string(count);
}

void UI_HealsInfo::OnHealthChanged(float health) {
    if (!m_HealCanvas) return;
    Varnholt::Player* player = Player();
    // Zero health is tested first because it would also count as low under a positive threshold.
    if (player && player->Health.Get() == 0) {
        m_HealCanvas->alpha = 0;
    } else if (health < m_LowHealthThreshold) {
        m_HealCanvas->alpha = 1;
    } else if (m_HealCanvas->gameObject().activeInHierarchy()) {
        m_HealCanvas->alpha = 0;
    }
}

}  // namespace Varnholt::UserInterface
