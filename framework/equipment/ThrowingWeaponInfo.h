#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/equipment/DelayedSound.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/player/DelayedCameraForce.h"
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Prefab.h"

namespace Varnholt::Equipment {

// An object held to be thrown once (a knife, a grenade): what flies and how.
class ThrowingWeaponInfo : public EquipmentItemInfo {
public:
    static constexpr const char* kAssetType = "ThrowingWeaponInfo";
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);

    struct ThrowingInfo {
        // The object that flies: a prefab with a Projectile and a rigid body.
        platform::Asset<platform::Prefab> Projectile;
        float SpawnDelay = 1;              // seconds from the press to the spawn, before scaling
        float ModelDisableDelay = 0.9f;    // seconds from the press to hiding the held model
        platform::Vector3 SpawnOffset{0};  // in the weapon's local space
        float ThrowVelocity = 15;          // along the projectile's forward, m/s
        float AngularSpeed = 0;            // of the random spin, rad/s
        platform::Asset<platform::Prefab> ObjectToSpawn;  // an extra object placed at the throw
        platform::Vector3 ObjectToSpawnOffset{0};
        float AnimThrowSpeed = 1;  // "Long Throw Speed"; also divides the delays
        std::vector<DelayedSound> ThrowAudio;
        std::vector<DelayedCameraForce> ThrowCamForces;
        void Reflect(platform::FieldVisitor& v);
    };

    ThrowingInfo Throwing;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment
