/*
 * Registers the bare-hands asset type with its loader during static initialization, and exposes
 * its settings by name to a visitor on top of the melee ones.
 */
#include "framework/equipment/UnarmedInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = EquipmentItemInfo::AddKind(UnarmedInfo::kAssetType, &UnarmedInfo::LoadAsset);
}

std::shared_ptr<EquipmentItemInfo> UnarmedInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<UnarmedInfo>(path, error);
}

void UnarmedInfo::UnarmedSettingsInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "AlwaysShowArms", AlwaysShowArms);
    Field(v, "ArmsShowDuration", ArmsShowDuration);
    Field(v, "ShowArmsAudio", ShowArmsAudio);
    Field(v, "RunAnimSpeed", RunAnimSpeed);
    Field(v, "RunAnimStartTime", RunAnimStartTime);
}

void UnarmedInfo::Reflect(platform::FieldVisitor& v) {
    // The melee fields come first; the arm settings follow as one nested block under their own
    // name.
    MeleeWeaponInfo::Reflect(v);
    Field(v, "UnarmedSettings", UnarmedSettings);
}

}  // namespace Varnholt::Equipment
