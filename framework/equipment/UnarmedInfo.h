#pragma once
#include "framework/equipment/MeleeWeaponInfo.h"

namespace Varnholt::Equipment {

// Bare hands: a melee weapon whose arms are raised by the first press and drop after a while.
class UnarmedInfo : public MeleeWeaponInfo {
public:
    static constexpr const char* kAssetType = "UnarmedInfo";
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);

    struct UnarmedSettingsInfo {
        bool AlwaysShowArms = false;
        float ArmsShowDuration = 3;  // seconds the arms stay up after a press
        DelayedSound ShowArmsAudio;
        float RunAnimSpeed = 1;  // "Run Speed"
        float RunAnimStartTime = 0.5f;
        void Reflect(platform::FieldVisitor& v);
    };

    UnarmedSettingsInfo UnarmedSettings;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment
