#pragma once
#include "framework/equipment/WeaponCorrector.h"

namespace Varnholt::Equipment {

// A revolver's corrector: besides the cartridges, the cylinder turns one chamber after each shot
// and back to its start on a reload. It alone turns the cylinder: no clip animates its rotation.
class RevolverCyllinderCorrector : public WeaponCorrector {
    HM_COMPONENT(RevolverCyllinderCorrector)

public:
    struct CyllinderCorrector {
        platform::Ref<platform::Transform> Cyllinder;
        platform::Vector3 RotationAxis{0};  // degrees per chamber
        float RotationDelay = 0.5f;
        float RotationSpeed = 1;
        float ReloadResetCyllinderDelay = 0;
        void Reflect(platform::FieldVisitor& v);
    };

    void Reflect(platform::FieldVisitor& v) override;
    void Update() override;
    void LateUpdate() override;

    void Initialize(EquipmentItem& item) override;
    void OnAmmoChanged(const GunAmmoInfo& info) override;
    void OnReload(bool started) override;

    const platform::Vector3& CyllinderRotation() const { return m_CyllinderRot; }

private:
    platform::Transform* Cylinder();

    CyllinderCorrector m_CyllinderCorrector;
    platform::Quaternion m_RestRotation{1, 0, 0, 0};  // the cylinder's authored local pose
    bool m_RestRotationTaken = false;
    platform::Vector3 m_CyllinderRot{0};
    platform::Vector3 m_NewCyllinderRot{0};
    float m_TurnTime = -1;   // when the next chamber comes round; below 0: none pending
    float m_ResetTime = -1;  // when a reload puts the cylinder back
};

}  // namespace Varnholt::Equipment
