/*
 * Makes the throwing weapon's data loadable as an asset: a loader is registered under the type's
 * name, and the Reflect methods hand each tunable to a visitor by name.
 */
#include "framework/equipment/ThrowingWeaponInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
// The bool is there for its initializer, which calls AddKind during static initialization; nothing
// reads the value.
const bool registered =
    EquipmentItemInfo::AddKind(ThrowingWeaponInfo::kAssetType, &ThrowingWeaponInfo::LoadAsset);
}

std::shared_ptr<EquipmentItemInfo> ThrowingWeaponInfo::LoadAsset(const std::string& path,
                                                                 std::string& error) {
    return platform::DataAssetFile::Load<ThrowingWeaponInfo>(path, error);
}

void ThrowingWeaponInfo::ThrowingInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "Projectile", Projectile);
    Field(v, "SpawnDelay", SpawnDelay);
    Field(v, "ModelDisableDelay", ModelDisableDelay);
    Field(v, "SpawnOffset", SpawnOffset);
    Field(v, "ThrowVelocity", ThrowVelocity);
    Field(v, "AngularSpeed", AngularSpeed);
    Field(v, "ObjectToSpawn", ObjectToSpawn);
    Field(v, "ObjectToSpawnOffset", ObjectToSpawnOffset);
    Field(v, "AnimThrowSpeed", AnimThrowSpeed);
    Field(v, "ThrowAudio", ThrowAudio);
    Field(v, "ThrowCamForces", ThrowCamForces);
}

void ThrowingWeaponInfo::Reflect(platform::FieldVisitor& v) {
    // The shared item fields are visited first, then the throw's own as one nested block.
    EquipmentItemInfo::Reflect(v);
    Field(v, "Throwing", Throwing);
}

}  // namespace Varnholt::Equipment
