#pragma once
#include <memory>
#include <string>

#include "framework/equipment/ProjectileWeaponInfo.h"
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Prefab.h"

namespace Varnholt::Equipment {

// A weapon whose shot launches a physical projectile (a crossbow's bolt) a moment after the trigger.
class LauncherInfo : public ProjectileWeaponInfo {
public:
    static constexpr const char* kAssetType = "LauncherInfo";
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);

    struct LaunchingInfo {
        // A prefab with a ShaftedProjectile, a collider and a rigid body.
        platform::Asset<platform::Prefab> ProjectileTemplate;
        platform::Vector3 SpawnOffset{0};      // in the launcher's local space
        platform::Vector3 AngularVelocity{0};  // not read by the launcher
        float LaunchSpread = 1;                // spread factor of the use ray
        float LaunchSpeed = 15;                // m/s along the projectile's forward
        float LaunchDelay = 0.3f;              // seconds from the shot to the spawn
        void Reflect(platform::FieldVisitor& v);
    };

    LaunchingInfo Launching;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment
