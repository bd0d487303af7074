#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/equipment/DelayedSound.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/player/DelayedCameraForce.h"
#include "platform/core/Math.h"

namespace Varnholt::Equipment {

// A medkit or bandages: how long one use takes and how much health it gives back.
class HealingItemInfo : public EquipmentItemInfo {
public:
    static constexpr const char* kAssetType = "HealingItemInfo";
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);

    struct HealingSettingsInfo {
        float HealTime = 2;                    // not read by the item
        float UpdateHealthDelay = 1;           // seconds of one whole use
        platform::Vector2 HealAmount{40, 50};  // health given back, drawn between x and y
        float HealAnimSpeed = 1;               // "Use Speed"; also brings the moment of healing forward
        std::vector<DelayedSound> HealingAudio;
        std::vector<DelayedCameraForce> HealingCameraForces;
        void Reflect(platform::FieldVisitor& v);
    };

    HealingSettingsInfo HealingSettings;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment
