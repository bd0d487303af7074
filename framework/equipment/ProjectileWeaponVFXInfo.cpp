/*
 * Loads a gun's effect settings from a data asset and lists their fields by name for a visitor.
 * The top-level Reflect hands over the three modules and each module lists its own fields, so the
 * names here form a nested layout.
 */
#include "framework/equipment/ProjectileWeaponVFXInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

// Forwards to the shared loader with no caching or checks of its own, so the result and the error
// text are whatever the loader gives back.
std::shared_ptr<ProjectileWeaponVFXInfo> ProjectileWeaponVFXInfo::LoadAsset(const std::string& path,
                                                                            std::string& error) {
    return platform::DataAssetFile::Load<ProjectileWeaponVFXInfo>(path, error);
}

// The strings are the names the visitor sees, apart from the C++ names: renaming a member alone
// leaves them unchanged.
void ProjectileWeaponVFXInfo::ParticleEffectsModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "MuzzleFlashTemplate", MuzzleFlashTemplate);
    Field(v, "MuzzleFlashOffset", MuzzleFlashOffset);
    Field(v, "MuzzleFlashRandomScale", MuzzleFlashRandomScale);
    Field(v, "MuzzleFlashRandomRot", MuzzleFlashRandomRot);
    Field(v, "TracerTemplate", TracerTemplate);
    Field(v, "TracerOffset", TracerOffset);
}

void ProjectileWeaponVFXInfo::CasingEjectionModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "CasingTemplate", CasingTemplate);
    Field(v, "SpawnDelay", SpawnDelay);
    Field(v, "CasingScale", CasingScale);
    Field(v, "Spin", Spin);
    Field(v, "SpawnOffset", SpawnOffset);
    Field(v, "AimSpawnOffset", AimSpawnOffset);
    Field(v, "SpawnVelocity", SpawnVelocity);
}

void ProjectileWeaponVFXInfo::MagazineEjectionModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "MagazineTemplate", MagazineTemplate);
    Field(v, "SpawnDelay", SpawnDelay);
    Field(v, "MagazineVelocity", MagazineVelocity);
    Field(v, "MagazineAngularVelocity", MagazineAngularVelocity);
}

void ProjectileWeaponVFXInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "ParticleEffects", ParticleEffects);
    Field(v, "CasingEjection", CasingEjection);
    Field(v, "MagazineEjection", MagazineEjection);
}

}  // namespace Varnholt::Equipment
