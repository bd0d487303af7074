/*
 * Makes projectile weapon data loadable: it registers a loader for the kind with EquipmentItemInfo
 * and names the fields that make up such an asset. A request for the kind goes through the
 * registered function to LoadAsset. The visit starts in the outer Reflect, which covers the base
 * fields first and then the shooting and reloading groups.
 */
#include "framework/equipment/ProjectileWeaponInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = EquipmentItemInfo::AddKind(ProjectileWeaponInfo::kAssetType, [](const std::string& path,
                                                                                        std::string& error) {
    // Converting to the base pointer shares ownership with the derived one, and a null result
    // stays null. The error text is filled through the reference handed on to LoadAsset.
    return std::shared_ptr<EquipmentItemInfo>(ProjectileWeaponInfo::LoadAsset(path, error));
});
}  // namespace

std::shared_ptr<ProjectileWeaponInfo> ProjectileWeaponInfo::LoadAsset(const std::string& path,
                                                                      std::string& error) {
    return platform::DataAssetFile::Load<ProjectileWeaponInfo>(path, error);
}

// The quoted names are the keys of the authored data, so a member can be renamed on its own, but
// changing a string cuts existing assets off from the field.
void ProjectileWeaponInfo::ShootingInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "EnableAmmo", EnableAmmo);
    Field(v, "MagazineSize", MagazineSize);
    // A list of names combines into bits: SemiAuto (2) with FullAuto (8) gives 10.
    Field(v, "Modes", Modes);
    Field(v, "FireRateOverTime", FireRateOverTime);
    Field(v, "FireDuration", FireDuration);
    Field(v, "BurstLength", BurstLength);
    Field(v, "BurstDuration", BurstDuration);
    Field(v, "BurstPause", BurstPause);
    Field(v, "RoundsPerMinute", RoundsPerMinute);
    Field(v, "HasDryFireAnim", HasDryFireAnim);
    Field(v, "HasAlternativeFireAnim", HasAlternativeFireAnim);
    Field(v, "FireAnimationSpeed", FireAnimationSpeed);
    Field(v, "ShootAudio", ShootAudio);
    Field(v, "ShootTailAudio", ShootTailAudio);
    Field(v, "DryShootAudio", DryShootAudio);
    Field(v, "FireModeChangeAudio", FireModeChangeAudio);
    Field(v, "HandlingAudio", HandlingAudio);
    Field(v, "CasingDropAudio", CasingDropAudio);
    Field(v, "HandlingCamForces", HandlingCamForces);
}

// Nothing here depends on ReloadType, so the progressive durations are visited for weapons that
// reload in one go as well.
void ProjectileWeaponInfo::ReloadingInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "ReloadType", ReloadType);
    Field(v, "ReloadStartDuration", ReloadStartDuration);
    Field(v, "ReloadDuration", ReloadDuration);
    Field(v, "ReloadEndDuration", ReloadEndDuration);
    Field(v, "HasEmptyReload", HasEmptyReload);
    Field(v, "EmptyReloadDuration", EmptyReloadDuration);
    Field(v, "ProgressiveEmptyReload", ProgressiveEmptyReload);
    Field(v, "ReloadAnimationSpeed", ReloadAnimationSpeed);
    Field(v, "EmptyReloadAnimationSpeed", EmptyReloadAnimationSpeed);
    Field(v, "ReloadSounds", ReloadSounds);
    Field(v, "ReloadStartSounds", ReloadStartSounds);
    Field(v, "ReloadEndSounds", ReloadEndSounds);
    Field(v, "EmptyReloadSounds", EmptyReloadSounds);
    Field(v, "ReloadLoopCamForces", ReloadLoopCamForces);
    Field(v, "ReloadStartCamForces", ReloadStartCamForces);
    Field(v, "ReloadEndCamForces", ReloadEndCamForces);
    Field(v, "EmptyReloadLoopCamForces", EmptyReloadLoopCamForces);
}

void ProjectileWeaponInfo::Reflect(platform::FieldVisitor& v) {
    // Without this call the fields inherited from EquipmentItemInfo would not be visited for a
    // weapon.
    EquipmentItemInfo::Reflect(v);
    Field(v, "Shooting", Shooting);
    Field(v, "Reloading", Reloading);
}

}  // namespace Varnholt::Equipment
