/*
 * Runs a world pickup from waking to being taken. Awake settles which item it holds, and then
 * either a trigger sphere or the end of an interaction leads to TryPickUp. That adds the item to
 * the humanoid's inventory, pushes a message, tells the game through ItemGameLink and hides or
 * relabels the object. m_ItemInstance is the shared state, and without it a pickup attempt does
 * nothing.
 */
#include "framework/items/ItemPickup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/actor/Humanoid.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemGameLink.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemMessages.h"
#include "framework/items/ItemSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Prefab.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/SphereCollider.h"

namespace Varnholt::Items {

namespace {

// Initialising this constant registers the component type before the program uses it by name; the
// value itself is not read here.
const bool registered = platform::TypeRegistry::Add<ItemPickup>().done();

// "#RRGGBB", each channel rounded to a byte.
std::string Hex(const platform::Color& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    // Alpha is left out. The default count colour 0.976, 0.6, 0.129 becomes bytes 249, 153 and 33,
    // hence "#F99921"; the shift gives the high digit and the mask the low one.
    for (const float channel : {color.r, color.g, color.b}) {
        const int byte = static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::string Upper(std::string text) {
    // The cast to unsigned char is required, because toupper is undefined for negative char
    // values. Bytes are converted singly, so this is no full Unicode upper-casing.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string ItemPickup::ColorHex(const platform::Color& color) {
    return Hex(color);
}

void ItemPickup::Reflect(platform::FieldVisitor& v) {
    InteractiveObject::Reflect(v);
    Field(v, "m_Item", m_Item);
    Field(v, "m_ItemCount", m_ItemCount);
    Field(v, "m_TargetContainers", m_TargetContainers);
    Field(v, "m_PickUpMethod", m_PickUpMethod);
    Field(v, "m_TriggerRadius", m_TriggerRadius);
    Field(v, "m_BaseMessageColor", m_BaseMessageColor);
    Field(v, "m_ItemCountColor", m_ItemCountColor);
    Field(v, "m_InventoryFullColor", m_InventoryFullColor);
}

void ItemPickup::Awake() {
    InteractiveObject::Awake();
    // Keeps the authored prompt as a template, because InteractionText is overwritten with the
    // finished text below.
    m_InitialInteractionText = InteractionText.Val();
    if (m_PickUpMethod != PickUpMethod::InteractionBased) m_InteractionEnabled = false;
    // A pickup given its item before it woke (a drop, a restored loot record) keeps it.
    if (!m_ItemInstance) {
        const ItemInfo* info = ItemDatabase::GetItemByName(m_Item);
        // An unknown name leaves the pickup inert: no prompt, and no trigger sphere because of the
        // early return.
        if (!info) {
            m_InteractionEnabled = false;
            return;
        }
        m_ItemInstance = std::make_shared<Item>(*info, m_ItemCount);
    }
    // The sphere is what makes OnTriggerEnter fire for this method; interaction was already
    // switched off above.
    if (m_PickUpMethod == PickUpMethod::TriggerBased) {
        auto* trigger = gameObject().AddComponent<platform::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = m_TriggerRadius;
    }
    SetInteractionText(*m_ItemInstance);
}

void ItemPickup::SetInteractionText(const Item& item) {
    // The template is empty until Awake has run, so a SetItem before that leaves the prompt to
    // Awake.
    if (m_InitialInteractionText.empty()) return;
    // Starts from the template each time, so repeated calls do not pile up counts. "Take {0}" with
    // three of "clock" becomes "Take CLOCK x 3"; only the first {0} is replaced.
    std::string format = m_InitialInteractionText;
    if (item.CurrentStackSize() >= 2) format += " x " + std::to_string(item.CurrentStackSize());
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, Upper(item.Name()));
    InteractionText.Set(format);
}

void ItemPickup::SetItem(std::shared_ptr<Item> item) {
    m_ItemInstance = std::move(item);
    // A null item clears the instance but leaves the name and prompt as they were, so a later
    // Awake would look the old name up again.
    if (!m_ItemInstance) return;
    m_Item = m_ItemInstance->Name();
    SetInteractionText(*m_ItemInstance);
}

void ItemPickup::OnInteractionEnd(Humanoid* humanoid) {
    // The progress goes along for overrides of TryPickUp; the version in this class ignores it.
    TryPickUp(humanoid, InteractionProgress.Val());
    InteractiveObject::OnInteractionEnd(humanoid);
}

void ItemPickup::OnTriggerEnter(platform::Collider& other) {
    if (m_PickUpMethod != PickUpMethod::TriggerBased) return;
    if (auto* humanoid = other.gameObject().GetComponent<Humanoid>()) TryPickUp(humanoid, 0);
}

void ItemPickup::PushPickedUpMessage(const Item& item, int count) {
    const ItemInfo* info = item.Info();
    std::string text = "Picked up <color=" + Hex(m_ItemCountColor) + ">" + item.Name() + "</color>";
    // Depends on what the kind can stack to, not on the count, so a single stackable item reads "
    // x 1" here while the prompt shows no number for it.
    if (info && info->StackSize() > 1) text += " x " + std::to_string(count);
    ItemMessages::Push(text, m_BaseMessageColor, kMessageLineHeight);
}

void ItemPickup::PushInventoryFull() {
    ItemMessages::Push("<color=" + Hex(m_InventoryFullColor) + ">Inventory Full</color>", m_BaseMessageColor,
                       kMessageLineHeight);
}

// The order matters: the held count must be read before AddItem, since the difference afterwards
// tells how much was taken. A refused item ends here with the full message, before the game hears
// of it.
void ItemPickup::TryPickUp(Humanoid* humanoid, float) {
    if (!m_ItemInstance || !humanoid) return;
    Inventory* inventory = humanoid->Inventory().get();
    const ItemInfo* info = m_ItemInstance->Info();
    if (!inventory || !info) return;
    const int count = m_ItemInstance->CurrentStackSize();
    const int heldCount = inventory->GetItemCount(m_ItemInstance->Name());
    if (!inventory->AddItem(m_ItemInstance, true, false, m_TargetContainers)) {
        PushInventoryFull();
        return;
    }
    // Part of a stack that found no room stays here, with its count on the prompt.
    const int taken = std::min(inventory->GetItemCount(m_ItemInstance->Name()) - heldCount, count);
    // With 5 held and 10 lying here, a count of 12 afterwards means 7 were taken: the message says
    // 7 and the pickup stays. If the count did not rise, or the kind does not stack, the full
    // count is reported and the pickup is hidden.
    PushPickedUpMessage(*m_ItemInstance, info->StackSize() > 1 && taken > 0 ? taken : count);
    ItemGameLink& game = ItemGameLink::Current();
    const ItemInfo* standsFor = game.AddInventoryItem2(*info, false, 1, &transform());
    game.CheckTask(*info);
    if (info->StackSize() > 1 && taken > 0 && taken < count) {
        SetInteractionText(*m_ItemInstance);
    } else {
        // Hidden rather than destroyed, because the item instance is still read below.
        gameObject().SetActive(false);
    }
    // Whenever the game stands a duplicate in, not only while one of the kind is held: a second of a
    // kind whose first lies dropped in the world is a duplicate too.
    if (standsFor && standsFor != info) StandInForDuplicate(*humanoid, m_ItemInstance->Id(), *standsFor);
    game.PlaySound("pickitem");
}

void ItemPickup::StandInForDuplicate(Humanoid& humanoid, int pickedId, const ItemInfo& duplicate) {
    // The duplicate's own pickup would appear wherever its template stands; the loot it stands for
    // is in the inventory, so it is made hidden, for the game to place should the item be dropped.
    if (platform::Prefab* prefab = duplicate.Pickup().get())
        if (platform::GameObject* made = prefab->Instantiate()) made->SetActive(false);
    // Looks only in containers flagged MyCategory and replaces the first match. The false passed
    // to SetItem makes the slot announce the change, so its listeners learn of the duplicate.
    for (const auto& container : humanoid.Inventory()->Containers()) {
        if (container->Flag() != ItemContainerFlags::MyCategory) continue;
        const int index = container->GetSlotIndexForItem(pickedId);
        if (index < 0) continue;
        (*container)[index].SetItem(std::make_shared<Item>(duplicate, 1), false);
        return;
    }
}

void ItemPickup::AddItemToInVentory() {
    if (!m_ItemInstance) return;
    if (const ItemInfo* info = m_ItemInstance->Info())
        ItemGameLink::Current().AddInventoryItem(*info, false, 1, &transform());
}

void ItemPickup::SetMyPosition() {
    if (!m_ItemInstance) return;
    const ItemInfo* info = m_ItemInstance->Info();
    if (!info) return;
    ItemGameLink& game = ItemGameLink::Current();
    transform().SetPosition(game.GetItemPositon(*info));
    // Sets only the turn about the vertical axis; the other two angles become zero. With no game
    // registered, the position and the angle both come back as zero.
    transform().SetLocalEulerAngles({0, game.GetItemRotation(*info), 0});
}

}  // namespace Varnholt::Items
