#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/equipment/DelayedSound.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/player/DelayedCameraForce.h"
#include "platform/core/Math.h"

namespace Varnholt::Equipment {

// A torch: how long the switch takes and what it sounds like.
class FlashlightInfo : public EquipmentItemInfo {
public:
    static constexpr const char* kAssetType = "FlashlightInfo";
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);

    struct FlashlightSettingsInfo {
        float SwitchDuration = 0.5f;  // seconds from the press to the light changing
        float AnimSwitchSpeed = 1;    // "Use Speed"
        DelayedSound SwitchOnClip;
        DelayedSound SwitchOffClip;
        DelayedCameraForce SwitchPressCamForce;
        void Reflect(platform::FieldVisitor& v);
    };

    FlashlightSettingsInfo FlashlightSettings;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment
