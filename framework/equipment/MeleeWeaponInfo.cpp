/*
 * Describes melee settings to the asset system, registering the loader for their asset type and
 * listing the fields of the info, its settings block and each swing under fixed names.
 */
#include "framework/equipment/MeleeWeaponInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

namespace {
// Runs while the program loads, so the loader is registered without any call from elsewhere.
const bool registered = EquipmentItemInfo::AddKind(MeleeWeaponInfo::kAssetType, &MeleeWeaponInfo::LoadAsset);
}

std::shared_ptr<EquipmentItemInfo> MeleeWeaponInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<MeleeWeaponInfo>(path, error);
}

// The quoted names are the keys the visitor sees, so renaming one also affects data stored under
// the old key.
void MeleeWeaponInfo::SwingData::Reflect(platform::FieldVisitor& v) {
    Field(v, "SwingName", SwingName);
    Field(v, "Cooldown", Cooldown);
    Field(v, "CastDelay", CastDelay);
    Field(v, "CastRadius", CastRadius);
    Field(v, "HitDamage", HitDamage);
    Field(v, "HitImpact", HitImpact);
    Field(v, "AnimationIndex", AnimationIndex);
    Field(v, "AnimationSpeed", AnimationSpeed);
    Field(v, "SwingAudio", SwingAudio);
    Field(v, "HitAudio", HitAudio);
    Field(v, "SwingCamForces", SwingCamForces);
    Field(v, "HitCamForces", HitCamForces);
}

void MeleeWeaponInfo::MeleeSettingsInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "HitMask", HitMask);
    Field(v, "MaxHitDistance", MaxHitDistance);
    Field(v, "ImpactEffect", ImpactEffect);
    Field(v, "DamageType", DamageType);
    Field(v, "CanContinuouslyAttack", CanContinuouslyAttack);
    Field(v, "ResetSwingsIfNotUsed", ResetSwingsIfNotUsed);
    Field(v, "ResetSwingsDelay", ResetSwingsDelay);
    Field(v, "SwingSelection", SwingSelection);
    Field(v, "Swings", Swings);
}

// The base fields come first; the swings are reached through the nested settings block.
void MeleeWeaponInfo::Reflect(platform::FieldVisitor& v) {
    EquipmentItemInfo::Reflect(v);
    Field(v, "MeleeSettings", MeleeSettings);
}

}  // namespace Varnholt::Equipment
