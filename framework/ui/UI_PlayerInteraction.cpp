/*
 * Chooses between two prompts for the object the player's raycast hits: a text prompt and an item
 * swap prompt. OnRaycastInfoChanged makes the choice, and it runs again with the current hit when
 * the equipped item changes. It first detaches from the previously followed object, then listens
 * to the new one for either text or progress, depending on the prompt. m_SwapUIEnabled records
 * that the swap prompt is up and keeps text changes from showing the text prompt over it.
 */
#include "framework/ui/UI_PlayerInteraction.h"

#include <algorithm>

#include "framework/actor/Player.h"
#include "framework/actor/RaycastInfo.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemPickup.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_PlayerInteraction>().done();

// Without an animator the prompt's object is shown and hidden instead.
void SetShown(const platform::Ref<platform::Animator>& animator, int hash, bool show) {
    if (!animator) return;
    animator->SetBool(hash, show);
}
}  // namespace

float UI_PlayerInteraction::RingFill(float progress) { return progress < 0.1f ? 0 : std::min(1.f, 2 * progress); }

void UI_PlayerInteraction::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "m_GenericInteractionAnimator", m_GenericInteractionAnimator);
    Field(v, "m_GenericText", m_GenericText);
    Field(v, "m_HolsterContainerName", m_HolsterContainerName);
    Field(v, "m_EquipmentInteractionAnimator", m_EquipmentInteractionAnimator);
    Field(v, "m_SwapIcon", m_SwapIcon);
    Field(v, "m_EquippedItemImg", m_EquippedItemImg);
    Field(v, "m_GroundItemImg", m_GroundItemImg);
}

void UI_PlayerInteraction::OnPostAttachment() {
    Varnholt::Player* player = Player();
    if (!player) return;
    player->RaycastInfo.AddChangeListener({this, &UI_PlayerInteraction::OnRaycastInfoChanged});
    player->EquippedItem.AddChangeListener({this, &UI_PlayerInteraction::OnEquippedItemChanged});
    if (Items::Inventory* inventory = PlayerStorage())
        m_HolsterContainer = inventory->GetContainerWithName(m_HolsterContainerName);
    // Both prompts start hidden; the current hit is then applied by hand, because it may have been
    // set before the listeners were added.
    ShowGeneric(false);
    HideSwapPrompt();
    OnRaycastInfoChanged(player->RaycastInfo.Get());
}

void UI_PlayerInteraction::OnEquippedItemChanged(const std::shared_ptr<Items::Item>&) {
    if (Varnholt::Player* player = Player()) OnRaycastInfoChanged(player->RaycastInfo.Get());
}

void UI_PlayerInteraction::StopFollowing() {
    if (!m_Followed) return;
    // Only one of these two was added, depending on the prompt; removing both saves tracking
    // which.
    m_Followed->InteractionText.RemoveChangeListener({this, &UI_PlayerInteraction::OnInteractionTextChanged});
    m_Followed->InteractionProgress.RemoveChangeListener({this, &UI_PlayerInteraction::OnInteractionProgress});
    m_Followed = nullptr;
}

void UI_PlayerInteraction::OnRaycastInfoChanged(const std::shared_ptr<RaycastInfo>& info) {
    // Must come before m_Followed is replaced, or the old object's listeners could no longer be
    // removed. It also prevents a second listener when the same object is evaluated again after an
    // equipment change.
    StopFollowing();
    m_RaycastData = info;
    Items::InteractiveObject* object = info && info->IsInteractive ? info->InteractiveObject.get() : nullptr;
    if (!object) {
        ShowGeneric(false);
        HideSwapPrompt();
        return;
    }
    m_Followed = object;
    if (auto* pickup = dynamic_cast<Items::ItemPickup*>(object); pickup && IsSwappable(*pickup)) {
        ShowSwapPrompt(*pickup);
        return;
    }
    // The swap prompt has to be cleared before the text is applied, since OnInteractionTextChanged
    // does not show the text prompt while m_SwapUIEnabled is set.
    if (m_SwapUIEnabled) HideSwapPrompt();
    OnInteractionTextChanged(object->InteractionText.Get());
    object->InteractionText.AddChangeListener({this, &UI_PlayerInteraction::OnInteractionTextChanged});
}

bool UI_PlayerInteraction::IsSwappable(const Items::ItemPickup& pickup) {
    Varnholt::Player* player = Player();
    // A swap needs an equipped item and a holster container that allows the pickup's item;
    // otherwise the pickup gets the text prompt.
    const std::shared_ptr<Items::Item>& item = pickup.ItemInstance();
    return player && item && player->EquippedItem.Get() && m_HolsterContainer &&
           m_HolsterContainer->AllowsItem(*item);
}

void UI_PlayerInteraction::ShowSwapPrompt(Items::ItemPickup& pickup) {
    pickup.InteractionProgress.AddChangeListener({this, &UI_PlayerInteraction::OnInteractionProgress});
    // The ring may still hold the fill of an earlier hold, so it starts from empty.
    if (m_SwapIcon) m_SwapIcon->fillAmount = 0;
    Varnholt::Player* player = Player();
    // IsSwappable has already established that there is a player, so this method is to be called
    // only after it succeeds.
    const std::shared_ptr<Items::Item>& equipped = player->EquippedItem.Get();
    if (m_EquippedItemImg && equipped && equipped->Info()) m_EquippedItemImg->sprite.CopyFrom(equipped->Info()->Icon());
    const std::shared_ptr<Items::Item>& ground = pickup.ItemInstance();
    if (m_GroundItemImg && ground && ground->Info()) m_GroundItemImg->sprite.CopyFrom(ground->Info()->Icon());
    ShowGeneric(false);
    SetShown(m_EquipmentInteractionAnimator, m_ShowHash, true);
    ShowSwapRoot(true);
    m_SwapUIEnabled = true;
}

void UI_PlayerInteraction::HideSwapPrompt() {
    SetShown(m_EquipmentInteractionAnimator, m_ShowHash, false);
    ShowSwapRoot(false);
    m_SwapUIEnabled = false;
}

void UI_PlayerInteraction::ShowGeneric(bool show) {
    m_GenericShown = show;
    SetShown(m_GenericInteractionAnimator, m_ShowHash, show);
    // With no animator, the text's parent object stands for the whole prompt.
    if (m_GenericInteractionAnimator || !m_GenericText) return;
    if (platform::GameObject* prompt = m_GenericText->gameObject().parent()) prompt->SetActive(show);
}

// Without an animator the ring's parent is the swap prompt, shown and hidden as an object.
void UI_PlayerInteraction::ShowSwapRoot(bool show) {
    if (m_EquipmentInteractionAnimator || !m_SwapIcon) return;
    if (platform::GameObject* prompt = m_SwapIcon->gameObject().parent()) prompt->SetActive(show);
}

void UI_PlayerInteraction::OnInteractionTextChanged(const std::string& text) {
    if (m_GenericText) m_GenericText->text = text;
    // An object with nothing to say (a wall's interactive part, a prop) shows no empty box.
    if (!m_SwapUIEnabled) ShowGeneric(!text.empty());
}

void UI_PlayerInteraction::OnInteractionProgress(float progress) {
    if (m_SwapIcon) m_SwapIcon->fillAmount = RingFill(progress);
}

}  // namespace Varnholt::UserInterface
