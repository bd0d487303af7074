/*
 * Registers the launcher asset kind with its loader, and maps the launch settings to named fields
 * after those of a projectile weapon.
 */
#include "framework/equipment/LauncherInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = EquipmentItemInfo::AddKind(LauncherInfo::kAssetType, &LauncherInfo::LoadAsset);
}

std::shared_ptr<EquipmentItemInfo> LauncherInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<LauncherInfo>(path, error);
}

void LauncherInfo::LaunchingInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "ProjectileTemplate", ProjectileTemplate);
    Field(v, "SpawnOffset", SpawnOffset);
    Field(v, "AngularVelocity", AngularVelocity);
    Field(v, "LaunchSpread", LaunchSpread);
    Field(v, "LaunchSpeed", LaunchSpeed);
    // LauncherWeapon copies this once in Initialize, so a later change does not reach a weapon
    // already set up; the speed and spread are read at each use.
    Field(v, "LaunchDelay", LaunchDelay);
}

void LauncherInfo::Reflect(platform::FieldVisitor& v) {
    ProjectileWeaponInfo::Reflect(v);
    Field(v, "Launching", Launching);
}

}  // namespace Varnholt::Equipment
