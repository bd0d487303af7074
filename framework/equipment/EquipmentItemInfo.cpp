#include "framework/equipment/EquipmentItemInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

std::shared_ptr<EquipmentItemInfo> EquipmentItemInfo::LoadAsset(const std::string& path,
                                                                std::string& error) {
    return platform::DataAssetFile::Load<EquipmentItemInfo>(path, error);
}

void EquipmentItemInfo::GeneralInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "UseWhileAirborne", UseWhileAirborne);
    Field(v, "UseWhileRunning", UseWhileRunning);
    Field(v, "CanStopReloading", CanStopReloading);
    Field(v, "CrosshairID", CrosshairID);
    Field(v, "StaminaTakePerUse", StaminaTakePerUse);
    Field(v, "MovementSpeedMod", MovementSpeedMod);
}

void EquipmentItemInfo::ToggleWeaponStateModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "Duration", Duration);
    Field(v, "AnimationSpeed", AnimationSpeed);
    Field(v, "Audio", Audio);
    Field(v, "CameraForces", CameraForces);
}

void EquipmentItemInfo::AimingInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "AimThreshold", AimThreshold);
    Field(v, "AimCamHeadbobMod", AimCamHeadbobMod);
    Field(v, "AimMovementSpeedMod", AimMovementSpeedMod);
    Field(v, "AimWhileAirborne", AimWhileAirborne);
    Field(v, "UseAimBlur", UseAimBlur);
    Field(v, "AimSounds", AimSounds);
}

void EquipmentItemInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "General", General);
    Field(v, "Equipping", Equipping);
    Field(v, "Unequipping", Unequipping);
    Field(v, "Aiming", Aiming);
}

}  // namespace Varnholt::Equipment
