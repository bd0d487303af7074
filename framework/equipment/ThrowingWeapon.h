#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/ThrowingWeaponInfo.h"
#include "platform/core/Routine.h"

namespace Varnholt::Equipment {

// An object held to be thrown once: after the throw animation it launches a projectile and leaves
// the inventory, which leaves the player bare-handed.
class ThrowingWeapon : public EquipmentItem {
    HM_COMPONENT(ThrowingWeapon)

public:
    struct ThrowingWeaponSettings {
        platform::Ref<platform::GameObject> FPObject;  // the held object's first-person model
        std::string FPObjectPath;  // or its path below the item, for a node of the item's model file
        float ModelDisableDelay = 0.9f;
        void Reflect(platform::FieldVisitor& v);
    };

    ThrowingWeapon();

    void Reflect(platform::FieldVisitor& v) override;

    void Initialize(EquipmentHandler* handler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    bool TryUseOnce(const std::vector<UseRay>& itemUseRays, int useType) override;
    bool CanBeUsed() override { return !m_IsThrown; }

    // Clip event: the launch runs on the info's delays; the clip marks the same moment.
    void Throw() {}

    bool IsThrown() const { return m_IsThrown; }

private:
    ThrowingWeaponInfo::ThrowingInfo& TW() const;
    platform::Routine ThrowRoutine();
    void Launch(const UseRay& ray);
    void SpawnExtraObject(const UseRay& ray);
    platform::GameObject* HeldModel();
    void ShowModel(bool show);
    void UseUpOne(const std::shared_ptr<Items::Item>& item);

    const int m_LongThrowSpeedHash;
    const int m_LongThrowHash;
    ThrowingWeaponSettings m_ThrowingWeaponSettings;
    ThrowingWeaponInfo* m_TW = nullptr;  // the info asset, kept alive by m_GeneralInfo
    bool m_IsThrown = false;
    // The extra object's template, made once from its prefab for the pool to copy.
    platform::Ref<platform::GameObject> m_SpawnTemplate;
};

}  // namespace Varnholt::Equipment
