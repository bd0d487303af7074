/*
 * Registers the gun asset kind and adds the hitscan group to the fields of a projectile weapon.
 */
#include "framework/equipment/GunInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
const bool registered =
    EquipmentItemInfo::AddKind(GunInfo::kAssetType, [](const std::string& path, std::string& error) {
        // LoadAsset returns the derived pointer type, so this lambda converts it to the base
        // pointer.
        return std::shared_ptr<EquipmentItemInfo>(GunInfo::LoadAsset(path, error));
    });
}  // namespace

std::shared_ptr<GunInfo> GunInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<GunInfo>(path, error);
}

void GunInfo::Reflect(platform::FieldVisitor& v) {
    ProjectileWeaponInfo::Reflect(v);
    Field(v, "Projectile", Projectile);
}

}  // namespace Varnholt::Equipment
