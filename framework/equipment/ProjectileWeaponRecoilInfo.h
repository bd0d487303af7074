#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/Curve.h"
#include "framework/actor/RecoilForce.h"
#include "framework/actor/SpringSettings.h"
#include "framework/player/CameraShakeSettings.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Equipment {

// How a gun kicks its model and the camera, and the pattern it drags the view along in a series.
class ProjectileWeaponRecoilInfo {
public:
    static constexpr const char* kAssetType = "ProjectileWeaponRecoilInfo";
    static std::shared_ptr<ProjectileWeaponRecoilInfo> LoadAsset(const std::string& path, std::string& error);

    struct WeaponRecoilModule {
        // Kick factor over the fraction of a magazine fired in the series.
        Curve RecoilOverTime = Curve::Linear(0, 1, 1, 1);
        SpringSettings SpringData;
        RecoilForce ShootForce;
        RecoilForce AimShootForce;
        RecoilForce DryFireForce;
        RecoilForce ChangeFireModeForce;
        void Reflect(platform::FieldVisitor& v);
    };

    struct CameraRecoilModule {
        float AimMultiplier = 0.75f;
        float RecoilPatternMultiplier = 1;
        // Per shot of a series: (vertical, horizontal) view speed in degrees per second.
        std::vector<platform::Vector2> RecoilPattern;
        bool HasRecoilControl = true;
        Curve RecoilControlCurve = Curve::Linear(0, 1, 1, 1);
        float RecoilControlDelay = 1;
        platform::Vector2 RecoilControlSpeedRange{2, 7};
        float RecoilControlSpeedMod = 2;  // authored, not read
        SpringSettings SpringData;
        RecoilForce ShootForce;
        CameraShakeSettings ShootShake;
        void Reflect(platform::FieldVisitor& v);
    };

    WeaponRecoilModule ViewModelRecoil;
    CameraRecoilModule CameraRecoil;

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::Equipment
