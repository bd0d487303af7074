#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/equipment/DelayedSound.h"
#include "framework/player/DelayedCameraForce.h"

namespace Varnholt::Equipment {

// What one piece of equipment is like to hold: a data asset shared by every copy, never written.
class EquipmentItemInfo {
public:
    static constexpr const char* kAssetType = "EquipmentItemInfo";
    // Loads the kind the file names in its "type" (a gun's info is an equipment info too).
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);
    using KindLoader = std::shared_ptr<EquipmentItemInfo> (*)(const std::string& path, std::string& error);
    // Registers a derived info kind under its asset type; true, for use in a static initialiser.
    static bool AddKind(const std::string& type, KindLoader loader);

    virtual ~EquipmentItemInfo() = default;

    struct GeneralInfo {
        bool UseWhileAirborne = false;
        bool UseWhileRunning = false;
        // A single press may cut a reload short.
        bool CanStopReloading = false;
        int CrosshairID = 0;
        float StaminaTakePerUse = 0;
        float MovementSpeedMod = 1;
        void Reflect(platform::FieldVisitor& v);
    };

    struct ToggleWeaponStateModule {
        float Duration = 0.6f;  // seconds
        float AnimationSpeed = 1;
        std::vector<DelayedSound> Audio;
        std::vector<DelayedCameraForce> CameraForces;
        void Reflect(platform::FieldVisitor& v);
    };

    struct AimingInfo {
        bool Enabled = false;
        float AimThreshold = 0;  // seconds from one aim start to the next
        float AimCamHeadbobMod = 0;
        float AimMovementSpeedMod = 0;
        bool AimWhileAirborne = false;
        bool UseAimBlur = false;
        SoundPlayer AimSounds;
        void Reflect(platform::FieldVisitor& v);
    };

    GeneralInfo General;
    ToggleWeaponStateModule Equipping;
    ToggleWeaponStateModule Unequipping;
    AimingInfo Aiming;

    virtual void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::Equipment
