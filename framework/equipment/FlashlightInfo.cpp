/*
 * Registers the flashlight asset kind together with its loader, and maps its switch settings to
 * named fields.
 */
#include "framework/equipment/FlashlightInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
// The constant exists for its initialiser, which adds the loader during static initialisation.
const bool registered = EquipmentItemInfo::AddKind(FlashlightInfo::kAssetType, &FlashlightInfo::LoadAsset);
}

std::shared_ptr<EquipmentItemInfo> FlashlightInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<FlashlightInfo>(path, error);
}

void FlashlightInfo::FlashlightSettingsInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "SwitchDuration", SwitchDuration);
    Field(v, "AnimSwitchSpeed", AnimSwitchSpeed);
    Field(v, "SwitchOnClip", SwitchOnClip);
    Field(v, "SwitchOffClip", SwitchOffClip);
    Field(v, "SwitchPressCamForce", SwitchPressCamForce);
}

void FlashlightInfo::Reflect(platform::FieldVisitor& v) {
    // The base fields are visited first, then the flashlight's own settings as one nested group.
    EquipmentItemInfo::Reflect(v);
    Field(v, "FlashlightSettings", FlashlightSettings);
}

}  // namespace Varnholt::Equipment
