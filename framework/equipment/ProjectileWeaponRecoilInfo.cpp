/*
 * Loads the recoil settings of a weapon and names their fields for the visitor. The outer Reflect
 * hands over two groups, one for the held model and one for the camera, and each group lists its
 * own authored keys.
 */
#include "framework/equipment/ProjectileWeaponRecoilInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

std::shared_ptr<ProjectileWeaponRecoilInfo> ProjectileWeaponRecoilInfo::LoadAsset(const std::string& path,
                                                                                  std::string& error) {
    return platform::DataAssetFile::Load<ProjectileWeaponRecoilInfo>(path, error);
}

void ProjectileWeaponRecoilInfo::WeaponRecoilModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "RecoilOverTime", RecoilOverTime);
    Field(v, "SpringData", SpringData);
    Field(v, "ShootForce", ShootForce);
    Field(v, "AimShootForce", AimShootForce);
    Field(v, "DryFireForce", DryFireForce);
    Field(v, "ChangeFireModeForce", ChangeFireModeForce);
}

void ProjectileWeaponRecoilInfo::CameraRecoilModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "AimMultiplier", AimMultiplier);
    Field(v, "RecoilPatternMultiplier", RecoilPatternMultiplier);
    // The order of entries matters, as they are picked by shot number. An empty list turns off
    // both the drag and the pull-back in ProjectileWeaponRecoil::Update.
    Field(v, "RecoilPattern", RecoilPattern);
    Field(v, "HasRecoilControl", HasRecoilControl);
    Field(v, "RecoilControlCurve", RecoilControlCurve);
    Field(v, "RecoilControlDelay", RecoilControlDelay);
    // x is the lower bound and y the upper one; a y below x is treated as equal to x.
    Field(v, "RecoilControlSpeedRange", RecoilControlSpeedRange);
    Field(v, "RecoilControlSpeedMod", RecoilControlSpeedMod);
    Field(v, "SpringData", SpringData);
    Field(v, "ShootForce", ShootForce);
    Field(v, "ShootShake", ShootShake);
}

void ProjectileWeaponRecoilInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "ViewModelRecoil", ViewModelRecoil);
    Field(v, "CameraRecoil", CameraRecoil);
}

}  // namespace Varnholt::Equipment
