/*
 * Extends the projectile weapon asset with hitscan tuning; Gun keeps a bare pointer into
 * Projectile, so the asset must outlive that use.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/equipment/GunSettings.h"
#include "framework/equipment/ProjectileWeaponInfo.h"

namespace Varnholt::Equipment {

// A weapon that fires hitscan rays.
class GunInfo : public ProjectileWeaponInfo {
public:
    static constexpr const char* kAssetType = "GunInfo";
    static std::shared_ptr<GunInfo> LoadAsset(const std::string& path, std::string& error);

    GunSettings::Shooting Projectile;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment
