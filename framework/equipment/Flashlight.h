#pragma once
#include <memory>
#include <vector>

#include "framework/actor/LightEffect.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/FlashlightInfo.h"
#include "platform/core/Routine.h"

namespace Varnholt::Equipment {

// A torch: each press flips the switch, and the light follows a moment later.
class Flashlight : public EquipmentItem {
    HM_COMPONENT(Flashlight)

public:
    struct FlashlightSettings {
        platform::Ref<LightEffect> Light;
        bool LightFadeIn = false;
        void Reflect(platform::FieldVisitor& v);
    };

    Flashlight();

    void Reflect(platform::FieldVisitor& v) override;
    void Initialize(EquipmentHandler* handler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    bool TryUseOnce(const std::vector<UseRay>& itemUseRays, int useType) override;

    // Whether the light is meant to be on.
    bool SwitchedOn() const { return m_LastSwitchState; }

private:
    const FlashlightInfo::FlashlightSettingsInfo& Settings() const;
    platform::Routine C_Switch(bool on);
    void ShowLight(bool on);

    const int m_UseHash;
    const int m_UseSpeedHash;
    FlashlightSettings m_FlashlightSettings;
    FlashlightInfo* m_F = nullptr;  // the info asset, kept alive by m_GeneralInfo
    bool m_LastSwitchState = false;
    float m_SwitchWait = 0.5f;
};

}  // namespace Varnholt::Equipment
