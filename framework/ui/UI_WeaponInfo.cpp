/*
 * Keeps the weapon panel in step with the item the player holds. Attachment subscribes to item and
 * use-mode changes, builds a row of bullet images from a template and then treats the current item
 * as a change. OnChangeItem moves the ammunition listener from the old gun to the new one and
 * refreshes count, bullet type and fire mode; after that, ammunition changes update only the
 * count, colours and reload hint. Items that are not guns, or guns that use no ammunition, hide
 * the panel.
 */
#include "framework/ui/UI_WeaponInfo.h"

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/items/Item.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemInfo.h"
#include "platform/core/GameObject.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_WeaponInfo>().done();

// The fire modes as the item property holds them.
enum FireMode { kSafety = 1, kSemiAuto = 2, kBurst = 4, kFullAuto = 8 };
}  // namespace

using platform::Field;

void UI_WeaponInfo::AmmoAmountDisplayer::BulletDisplayer::Reflect(platform::FieldVisitor& v) {
    Field(v, "BulletItem", BulletItem);
    Field(v, "BulletSpriteSize", BulletSpriteSize);
    Field(v, "LayoutGroupSpacing", LayoutGroupSpacing);
    Field(v, "XOffset", XOffset);
    Field(v, "BulletLineWidth", BulletLineWidth);
}

void UI_WeaponInfo::AmmoAmountDisplayer::Reflect(platform::FieldVisitor& v) {
    Field(v, "StorageTxt", StorageTxt);
    Field(v, "MaxMagSize", MaxMagSize);
    Field(v, "LowAmmoPercent", LowAmmoPercent);
    Field(v, "AmmoTypeProperty", AmmoTypeProperty);
    Field(v, "BulletsLayoutGroup", BulletsLayoutGroup);
    Field(v, "BulletTemplateImg", BulletTemplateImg);
    Field(v, "NormalBulletColor", NormalBulletColor);
    Field(v, "LowAmmoBulletColor", LowAmmoBulletColor);
    Field(v, "BulletConsumedColor", BulletConsumedColor);
    Field(v, "BulletDisplayers", BulletDisplayers);
    Field(v, "ReloadMessage", ReloadMessage);
}

void UI_WeaponInfo::FireModeDisplayer::Reflect(platform::FieldVisitor& v) {
    Field(v, "FireModeImage", FireModeImage);
    Field(v, "FireModeProperty", FireModeProperty);
    Field(v, "SafetyModeSprite", SafetyModeSprite);
    Field(v, "SemiAutoModeSprite", SemiAutoModeSprite);
    Field(v, "FullAutoModeSprite", FullAutoModeSprite);
    Field(v, "BurstModeSprite", BurstModeSprite);
}

void UI_WeaponInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Animator", m_Animator);
    Field(v, "m_WeaponIconImg", m_WeaponIconImg);
    Field(v, "m_AmmoDisplayer", m_AmmoDisplayer);
    Field(v, "m_FireModeDisplayer", m_FireModeDisplayer);
}

void UI_WeaponInfo::OnPostAttachment() {
    Varnholt::Player* player = Player();
    if (!player) return;
    player->ActiveEquipmentItem.AddChangeListener({this, &UI_WeaponInfo::OnChangeItem});
    player->ChangeUseMode.AddListener({this, &UI_WeaponInfo::UpdateFireModeUI});
    AmmoAmountDisplayer& ammo = m_AmmoDisplayer;
    // The row is built once; a repeated attachment finds the images already there and does not add
    // another set.
    if (ammo.BulletTemplateImg && ammo.BulletImages.empty()) {
        platform::GameObject& original = ammo.BulletTemplateImg->gameObject();
        platform::GameObject* parent = ammo.BulletsLayoutGroup ? &ammo.BulletsLayoutGroup->gameObject() : nullptr;
        for (int i = 0; i < ammo.MaxMagSize; ++i) {
            platform::GameObject* clone = platform::ObjectCloner::Clone(original, parent);
            ammo.BulletImages.emplace_back(clone->GetComponent<platform::Image>());
        }
        // The template serves only as a source for copies, so its own image is turned off once the
        // row exists.
        ammo.BulletTemplateImg->SetEnabled(false);
        if (ammo.BulletsLayoutGroup) m_BulletsLayoutGroupRct = &ammo.BulletsLayoutGroup->rectTransform();
    }
    // The listener reports later changes only, so an item that is already in hand has to be shown
    // by this direct call.
    OnChangeItem(player->ActiveEquipmentItem.Get());
}

void UI_WeaponInfo::Show(bool show) {
    m_Showing = show;
    if (m_Animator) {
        // With an animator, hiding is left to its "Show" parameter and no object is deactivated
        // here.
        m_Animator->SetBool(m_ShowHash, show);
    } else {
        // Without an animator the panel's own object stays active and only its children are
        // switched.
        gameObject().SetActive(true);
        for (const auto& child : gameObject().children()) child->SetActive(show);
    }
}

void UI_WeaponInfo::Trigger(int hash) {
    if (m_Animator) m_Animator->SetTrigger(hash);
}

void UI_WeaponInfo::OnChangeItem(const platform::Ref<Equipment::EquipmentItem>& item) {
    GunDisplaySource* gun = item ? dynamic_cast<GunDisplaySource*>(item.get()) : nullptr;
    // Has to run before m_Weapon is replaced, or the old gun would keep reporting its ammunition
    // to this panel. The component reference is tested as well, because the raw pointer cannot
    // tell whether the gun still exists.
    if (m_Weapon && m_WeaponComponent)
        m_Weapon->AmmoCounts().RemoveChangeListener({this, &UI_WeaponInfo::OnAmmoChanged});
    m_Weapon = gun;
    m_WeaponComponent = gun ? item.get() : nullptr;
    // Marks the updates below as part of a switch: a smaller magazine than the last gun's must not
    // play the shot animation, and a gun without a fire mode must hide the old icon.
    m_IsNewWeapon = true;
    if (!gun || !gun->UsesAmmunition()) {
        Show(false);
        return;
    }
    Show(true);
    const std::shared_ptr<Items::Item> gunItem = gun->GunItem();
    if (m_WeaponIconImg && gunItem && gunItem->Info()) m_WeaponIconImg->sprite.CopyFrom(gunItem->Info()->Icon());
    gun->AmmoCounts().AddChangeListener({this, &UI_WeaponInfo::OnAmmoChanged});
    UpdateAmmoAmount(gun->AmmoCounts().Get());
    UpdateAmmoType();
    UpdateFireModeUI();
    m_IsNewWeapon = false;
}

void UI_WeaponInfo::UpdateAmmoAmount(const GunDisplaySource::AmmoInfo& info) {
    if (!m_Weapon || !m_WeaponComponent) return;
    AmmoAmountDisplayer& ammo = m_AmmoDisplayer;
    const int loaded = info.CurrentInMagazine;
    // A magazine larger than the row shows its last MaxMagSize rounds.
    const int size = std::min(m_Weapon->MagazineCapacity(), static_cast<int>(ammo.BulletImages.size()));
    // Only a falling count triggers the animation, so a reload does not. The count is stored
    // afterwards for the next comparison.
    if (!m_IsNewWeapon && loaded < m_PreviousInMagazine) Trigger(m_AmmoConsumedHash);
    m_PreviousInMagazine = loaded;
    // Uses the full magazine capacity, not the length of the row. At 30 percent of a 30-round
    // magazine the limit is 9, so 9 rounds already count as low and 10 do not.
    const bool low = ammo.LowAmmoPercent / 100 * static_cast<float>(m_Weapon->MagazineCapacity()) >= loaded;
    for (int i = 0; i < size; ++i) {
        platform::Image* bullet = ammo.BulletImages[static_cast<size_t>(i)].get();
        if (!bullet) continue;
        // Bullets empty from the front of the row. With 10 places and 7 rounds loaded, places 0 to
        // 2 are consumed and 3 to 9 are filled. With 35 rounds and 30 places the difference is
        // negative, so the row stays full until fewer than 30 remain.
        const bool consumed = i < size - loaded;
        bullet->color = consumed ? ammo.BulletConsumedColor : low ? ammo.LowAmmoBulletColor : ammo.NormalBulletColor;
    }
    if (ammo.StorageTxt) ammo.StorageTxt->text = std::to_string(info.CurrentInStorage);
    if (ammo.ReloadMessage) ammo.ReloadMessage->gameObject().SetActive(low);
}

void UI_WeaponInfo::UpdateAmmoType() {
    AmmoAmountDisplayer& ammo = m_AmmoDisplayer;
    const std::shared_ptr<Items::Item> gunItem = m_Weapon ? m_Weapon->GunItem() : nullptr;
    const Items::ItemProperty* property = gunItem ? gunItem->GetProperty(ammo.AmmoTypeProperty) : nullptr;
    const Items::ItemInfo* ammoInfo = property ? Items::ItemDatabase::GetItemById(property->Integer()) : nullptr;
    // The gun's property holds the ammunition's id, while the displayers are listed by name, so
    // the id is looked up first. If either lookup finds nothing, the row keeps its present look.
    if (!ammoInfo) return;
    const AmmoAmountDisplayer::BulletDisplayer* displayer = nullptr;
    // There is no early exit, so when several entries name the same ammunition the last one is
    // used.
    for (const auto& candidate : ammo.BulletDisplayers)
        if (candidate.BulletItem == ammoInfo->Name()) displayer = &candidate;
    if (!displayer) return;
    // All images are hidden first, so places beyond a smaller magazine do not stay visible from
    // the previous gun.
    for (auto& bullet : ammo.BulletImages)
        if (bullet) bullet->gameObject().SetActive(false);
    const Items::ItemInfo* bulletInfo = Items::ItemDatabase::GetItemByName(displayer->BulletItem);
    const int size = std::min(m_Weapon->MagazineCapacity(), static_cast<int>(ammo.BulletImages.size()));
    for (int i = 0; i < size && bulletInfo; ++i) {
        platform::Image* bullet = ammo.BulletImages[static_cast<size_t>(i)].get();
        if (!bullet) continue;
        bullet->sprite.CopyFrom(bulletInfo->Icon());
        bullet->gameObject().SetActive(true);
        bullet->transform().SetLocalScale({displayer->BulletSpriteSize.x, displayer->BulletSpriteSize.y, 0});
    }
    if (m_BulletsLayoutGroupRct)
        m_BulletsLayoutGroupRct->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal,
                                                           displayer->BulletLineWidth);
    if (ammo.BulletsLayoutGroup) {
        ammo.BulletsLayoutGroup->spacing = displayer->LayoutGroupSpacing;
        ammo.BulletsLayoutGroup->padding.right = displayer->XOffset;
    }
}

void UI_WeaponInfo::UpdateFireModeUI() {
    if (!m_Weapon || !m_WeaponComponent) return;
    FireModeDisplayer& mode = m_FireModeDisplayer;
    if (!mode.FireModeImage) return;
    const std::shared_ptr<Items::Item> gunItem = m_Weapon->GunItem();
    const Items::ItemProperty* property = gunItem ? gunItem->GetProperty(mode.FireModeProperty) : nullptr;
    if (!property) {
        // Made transparent only during a gun switch; at other times a missing property leaves the
        // icon as it is.
        if (m_IsNewWeapon) mode.FireModeImage->color = {1, 1, 1, 0};
        return;
    }
    mode.FireModeImage->color = {1, 1, 1, 1};
    // Runs on each refresh with a property, so equipping a gun plays the animation as well as
    // changing the mode.
    Trigger(m_FireModeChangedHash);
    switch (property->Integer()) {
        case kSafety: mode.FireModeImage->sprite.CopyFrom(mode.SafetyModeSprite); break;
        case kSemiAuto: mode.FireModeImage->sprite.CopyFrom(mode.SemiAutoModeSprite); break;
        case kBurst: mode.FireModeImage->sprite.CopyFrom(mode.BurstModeSprite); break;
        case kFullAuto: mode.FireModeImage->sprite.CopyFrom(mode.FullAutoModeSprite); break;
        default: break;  // an unknown mode keeps the sprite
    }
}

}  // namespace Varnholt::UserInterface
