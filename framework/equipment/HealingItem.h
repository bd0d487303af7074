#pragma once
#include <memory>

#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/HealingItemInfo.h"
#include "platform/core/Routine.h"

namespace Varnholt::Equipment {

// A medkit or bandages, drawn for the length of one healing: part-way through the use it gives back
// some health, and at the end it ends the player's healing, which uses it up.
class HealingItem : public EquipmentItem {
    HM_COMPONENT(HealingItem)

public:
    HealingItem();

    void Reflect(platform::FieldVisitor& v) override;
    void Initialize(EquipmentHandler* handler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    void Unequip() override;
    void OnDisable() override;

    bool IsHealing() const { return m_IsHealing; }

private:
    const HealingItemInfo::HealingSettingsInfo& Settings() const;
    platform::Routine C_Heal();
    void StopHealing();

    const int m_UseHash;
    const int m_UseSpeedHash;
    HealingItemInfo* m_H = nullptr;  // the info asset, kept alive by m_GeneralInfo
    bool m_IsHealing = false;
    platform::RoutineHandle m_HealRoutine;
};

}  // namespace Varnholt::Equipment
