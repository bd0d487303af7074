#pragma once
#include <vector>

#include "framework/equipment/GunDisplaySource.h"
#include "framework/equipment/IEquipmentComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

namespace Varnholt::Equipment {

class CartridgeObject;
class ProjectileWeapon;

// Keeps a gun's visible parts in step with its ammunition: cartridges shown full or spent, and parts
// held back (a slide locked open) while the magazine is empty.
class WeaponCorrector : public platform::Component, public IEquipmentComponent {
    HM_COMPONENT(WeaponCorrector)

public:
    struct MovingPart {
        platform::Ref<platform::Transform> MovingPartTransform;
        platform::Vector3 EmptyPosition{0};
        platform::Vector3 EmptyRotation{0};  // degrees
        void Reflect(platform::FieldVisitor& v);
    };
    struct MovingPartsCorrector {
        float MoveDelay = 0.1f;
        std::vector<MovingPart> MovingParts;
        void Reflect(platform::FieldVisitor& v);
    };
    struct CartridgeCorrector {
        std::vector<CartridgeObject*> Cartridges;  // made at run time, one per transform
        platform::Ref<CartridgeObject> Cartridge;  // the template
        std::vector<platform::Ref<platform::Transform>> CartridgeTransforms;
        bool ReloadReverseOrderUpdate = false;  // authored, not read
        float ReloadUpdateDelay = 0.5f;
        void Reflect(platform::FieldVisitor& v);
    };

    void Reflect(platform::FieldVisitor& v) override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void Initialize(EquipmentItem& item) override;
    void OnSelected() override;
    virtual void OnAmmoChanged(const GunAmmoInfo& info);
    virtual void OnReload(bool started);

    void UpdateMovingParts();
    const std::vector<CartridgeObject*>& Cartridges() const { return m_CartridgeCorrector.Cartridges; }

protected:
    bool Reloading() const;

    MovingPartsCorrector m_MovingPartsCorrector;
    CartridgeCorrector m_CartridgeCorrector;
    ProjectileWeapon* m_Weapon = nullptr;  // on the same object
    float m_CanUpdateMovingPartsTime = 0;
    bool m_UpdateMovingParts = false;

private:
    // A part's pose without the offset, and the pose written with it, to tell whether the animation
    // has set the part again since.
    struct HeldPose {
        platform::Vector3 basePosition{0}, baseEuler{0}, writtenPosition{0}, writtenEuler{0};
        bool written = false;
    };

    void ShowLoaded(int count);

    std::vector<HeldPose> m_HeldPoses;
    // When the cartridges show the reload; below 0: not pending.
    float m_CartridgeUpdateTime = -1;
    int m_CartridgesToShow = 0;
    bool m_Listening = false;
};

}  // namespace Varnholt::Equipment
