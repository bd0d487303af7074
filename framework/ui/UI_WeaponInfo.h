/*
 * Declares the panel for the held gun, with its settings grouped into an ammunition part and a
 * fire-mode part. Both name the item property to read, so the panel learns ammunition type and
 * mode from the gun's item, while counts and capacity come from the GunDisplaySource interface.
 * The current gun is held twice, as an interface pointer for calls and as a component reference
 * that shows whether it still exists.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/equipment/GunDisplaySource.h"
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Varnholt::Equipment {
class EquipmentItem;
}

namespace Varnholt::UserInterface {

using Equipment::GunDisplaySource;

// The held gun: its icon, the magazine as a row of bullets, the reserve, a reload hint and the
// fire mode.
class UI_WeaponInfo : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_WeaponInfo)

public:
    struct AmmoAmountDisplayer {
        struct BulletDisplayer {
            std::string BulletItem;  // an ammunition item's name
            platform::Vector2 BulletSpriteSize{1};
            platform::Vector2 LayoutGroupSpacing{0};
            // Applied as the layout group's right padding.
            int XOffset = 0;
            float BulletLineWidth = 0;
            void Reflect(platform::FieldVisitor& v);
        };
        platform::Ref<platform::Text> StorageTxt;
        // Number of bullet images created at attachment; changing it later does not resize the
        // row.
        int MaxMagSize = 30;
        // Percent of the magazine capacity at or below which the bullets change colour and the
        // reload message appears.
        float LowAmmoPercent = 30;
        std::string AmmoTypeProperty = "Ammo Type";
        platform::Ref<platform::GridLayoutGroup> BulletsLayoutGroup;
        platform::Ref<platform::Image> BulletTemplateImg;
        platform::Color NormalBulletColor{1, 1, 1, 1};
        platform::Color LowAmmoBulletColor{1, 0, 0, 1};
        platform::Color BulletConsumedColor{0, 0, 0, 1};
        std::vector<BulletDisplayer> BulletDisplayers;
        platform::Ref<platform::Image> ReloadMessage;
        // Filled at runtime and left out of Reflect. An entry may be null, so each use checks it.
        std::vector<platform::Ref<platform::Image>> BulletImages;
        void Reflect(platform::FieldVisitor& v);
    };
    struct FireModeDisplayer {
        platform::Ref<platform::Image> FireModeImage;
        std::string FireModeProperty;
        platform::Asset<platform::Sprite> SafetyModeSprite, SemiAutoModeSprite, FullAutoModeSprite, BurstModeSprite;
        void Reflect(platform::FieldVisitor& v);
    };

    const AmmoAmountDisplayer& AmmoDisplayer() const { return m_AmmoDisplayer; }
    // Whether the panel shows (the animator's "Show", or the object itself without one).
    bool Showing() const { return m_Showing; }

    void Reflect(platform::FieldVisitor& v) override;
    void OnPostAttachment() override;

private:
    void OnChangeItem(const platform::Ref<Equipment::EquipmentItem>& item);
    void OnAmmoChanged(const GunDisplaySource::AmmoInfo& ammo) { UpdateAmmoAmount(ammo); }
    void UpdateAmmoAmount(const GunDisplaySource::AmmoInfo& ammo);
    void UpdateAmmoType();
    void UpdateFireModeUI();
    void Show(bool show);
    void Trigger(int hash);

    int m_FireModeChangedHash = platform::Animator::StringToHash("Fire Mode Changed");
    int m_AmmoConsumedHash = platform::Animator::StringToHash("Ammo Consumed");
    int m_ShowHash = platform::Animator::StringToHash("Show");
    platform::Ref<platform::Animator> m_Animator;
    platform::Ref<platform::Image> m_WeaponIconImg;
    AmmoAmountDisplayer m_AmmoDisplayer;
    FireModeDisplayer m_FireModeDisplayer;
    // True while OnChangeItem is switching guns, and it stays true while the panel is hidden for
    // an item without ammunition.
    bool m_IsNewWeapon = false;
    bool m_Showing = false;
    // Set even for a gun that uses no ammunition, so a non-null value does not mean that the panel
    // is showing.
    GunDisplaySource* m_Weapon = nullptr;
    platform::Ref<platform::Component> m_WeaponComponent;  // keeps m_Weapon from dangling
    platform::Ref<platform::RectTransform> m_BulletsLayoutGroupRct;
    // The count at the last update, compared with the new one to notice a shot.
    int m_PreviousInMagazine = 0;
};

}  // namespace Varnholt::UserInterface
