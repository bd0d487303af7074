/*
 * Holds the effect settings of a projectile weapon as plain data in three modules, with no logic
 * for spawning anything. The vectors and floats have initialisers, so a default-built object has
 * defined values before a visitor touches it.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Prefab.h"

namespace Varnholt::Equipment {

// The visible by-products of a gun's shots: flash, tracers, ejected casings and magazines.
class ProjectileWeaponVFXInfo {
public:
    static constexpr const char* kAssetType = "ProjectileWeaponVFXInfo";
    static std::shared_ptr<ProjectileWeaponVFXInfo> LoadAsset(const std::string& path, std::string& error);

    struct ParticleEffectsModule {
        platform::Asset<platform::Prefab> MuzzleFlashTemplate;
        platform::Vector3 MuzzleFlashOffset{0};
        platform::Vector2 MuzzleFlashRandomScale{1, 1};
        platform::Vector3 MuzzleFlashRandomRot{0};  // degrees either way
        platform::Asset<platform::Prefab> TracerTemplate;
        platform::Vector3 TracerOffset{0};  // muzzle space, from the hip only
        void Reflect(platform::FieldVisitor& v);
    };

    struct CasingEjectionModule {
        platform::Asset<platform::Prefab> CasingTemplate;
        float SpawnDelay = 0;
        // Starts at 1, unlike its neighbours: a scale of 0 would shrink the casing to nothing.
        float CasingScale = 1;
        float Spin = 0;
        platform::Vector3 SpawnOffset{0};
        platform::Vector3 AimSpawnOffset{0};
        platform::Vector3 SpawnVelocity{0};  // weapon space
        void Reflect(platform::FieldVisitor& v);
    };

    struct MagazineEjectionModule {
        platform::Asset<platform::Prefab> MagazineTemplate;
        float SpawnDelay = 0;
        platform::Vector3 MagazineVelocity{0};
        platform::Vector3 MagazineAngularVelocity{0};
        void Reflect(platform::FieldVisitor& v);
    };

    // Held by value, so a gun that ejects no magazine still has that module, with its template
    // unset.
    ParticleEffectsModule ParticleEffects;
    CasingEjectionModule CasingEjection;
    MagazineEjectionModule MagazineEjection;

    // A new module needs a line in this method as well as a Reflect of its own, or visitors will
    // not reach it.
    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::Equipment
