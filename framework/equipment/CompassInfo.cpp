/*
 * Makes the compass info loadable as an asset kind and lists its fields.
 */
#include "framework/equipment/CompassInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
// Runs during static initialisation and ties the asset type name to its loader.
const bool registered = EquipmentItemInfo::AddKind(CompassInfo::kAssetType, &CompassInfo::LoadAsset);
}

std::shared_ptr<EquipmentItemInfo> CompassInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<CompassInfo>(path, error);
}

void CompassInfo::CompassSettingsInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "CompassRoseRotationAxis", CompassRoseRotationAxis);
}

void CompassInfo::Reflect(platform::FieldVisitor& v) {
    // The base fields come first; without this call the settings shared by all equipment would not
    // be visited.
    EquipmentItemInfo::Reflect(v);
    Field(v, "CompassSettings", CompassSettings);
}

}  // namespace Varnholt::Equipment
