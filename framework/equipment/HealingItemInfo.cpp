/*
 * Registers the healing asset kind with its loader, and maps the timing, amount, sounds and camera
 * forces of one use to named fields.
 */
#include "framework/equipment/HealingItemInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = EquipmentItemInfo::AddKind(HealingItemInfo::kAssetType, &HealingItemInfo::LoadAsset);
}

std::shared_ptr<EquipmentItemInfo> HealingItemInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<HealingItemInfo>(path, error);
}

void HealingItemInfo::HealingSettingsInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "HealTime", HealTime);
    // HealingItem divides this by HealAnimSpeed to find the moment when the health changes.
    Field(v, "UpdateHealthDelay", UpdateHealthDelay);
    Field(v, "HealAmount", HealAmount);
    Field(v, "HealAnimSpeed", HealAnimSpeed);
    Field(v, "HealingAudio", HealingAudio);
    Field(v, "HealingCameraForces", HealingCameraForces);
}

void HealingItemInfo::Reflect(platform::FieldVisitor& v) {
    // The base fields are visited first, then the healing settings as one nested group.
    EquipmentItemInfo::Reflect(v);
    Field(v, "HealingSettings", HealingSettings);
}

}  // namespace Varnholt::Equipment
