#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/Curve.h"
#include "framework/actor/SoundPlayer.h"
#include "framework/equipment/DelayedSound.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/player/DelayedCameraForce.h"

namespace Varnholt::Equipment {

// What a weapon that fires is like: its fire modes and cadence, its magazine and how it reloads.
class ProjectileWeaponInfo : public EquipmentItemInfo {
public:
    static constexpr const char* kAssetType = "ProjectileWeaponInfo";
    static std::shared_ptr<ProjectileWeaponInfo> LoadAsset(const std::string& path, std::string& error);

    // A bit set: the modes a weapon offers; one bit at a time is the selected mode.
    enum class FireMode : int { None = 0, Safety = 1, SemiAuto = 2, Burst = 4, FullAuto = 8, All = -1 };
    enum class ReloadType : int { Once = 0, Progressive = 1 };

    struct ShootingInfo {
        bool EnableAmmo = true;
        int MagazineSize = 30;
        FireMode Modes = FireMode::SemiAuto;
        // Cadence factor over the fraction of a magazine fired in the current series.
        Curve FireRateOverTime = Curve::Linear(0, 1, 1, 1);
        float FireDuration = 0.22f;  // seconds between shots in Safety and SemiAuto
        int BurstLength = 3;
        float BurstDuration = 0.3f;  // seconds over which a burst's shots are spread
        float BurstPause = 0.35f;    // extra seconds after a burst
        int RoundsPerMinute = 450;   // FullAuto
        bool HasDryFireAnim = false;
        bool HasAlternativeFireAnim = false;
        float FireAnimationSpeed = 1;
        SoundPlayer ShootAudio;
        SoundPlayer ShootTailAudio;
        SoundPlayer DryShootAudio;
        DelayedSound FireModeChangeAudio;
        std::vector<DelayedSound> HandlingAudio;
        std::vector<DelayedSound> CasingDropAudio;
        std::vector<DelayedCameraForce> HandlingCamForces;
        void Reflect(platform::FieldVisitor& v);
    };

    struct ReloadingInfo {
        Varnholt::Equipment::ProjectileWeaponInfo::ReloadType ReloadType =
            Varnholt::Equipment::ProjectileWeaponInfo::ReloadType::Once;
        float ReloadStartDuration = 0;  // progressive: the opening motion
        float ReloadDuration = 2.5f;    // once: the whole reload; progressive: one cartridge
        float ReloadEndDuration = 0;    // progressive: the closing motion
        bool HasEmptyReload = false;
        float EmptyReloadDuration = 3;
        // Progressive weapons keep loading cartridge by cartridge after an empty reload.
        bool ProgressiveEmptyReload = false;
        float ReloadAnimationSpeed = 1;
        float EmptyReloadAnimationSpeed = 1;
        std::vector<DelayedSound> ReloadSounds;
        std::vector<DelayedSound> ReloadStartSounds;
        std::vector<DelayedSound> ReloadEndSounds;
        std::vector<DelayedSound> EmptyReloadSounds;
        std::vector<DelayedCameraForce> ReloadLoopCamForces;
        std::vector<DelayedCameraForce> ReloadStartCamForces;
        std::vector<DelayedCameraForce> ReloadEndCamForces;
        std::vector<DelayedCameraForce> EmptyReloadLoopCamForces;
        void Reflect(platform::FieldVisitor& v);
    };

    ShootingInfo Shooting;
    ReloadingInfo Reloading;

    void Reflect(platform::FieldVisitor& v) override;
};

constexpr int operator&(ProjectileWeaponInfo::FireMode a, ProjectileWeaponInfo::FireMode b) {
    return static_cast<int>(a) & static_cast<int>(b);
}

}  // namespace Varnholt::Equipment

// Modes are authored as one name or a list of names: "SemiAuto", ["SemiAuto", "FullAuto"].
template <>
struct platform::EnumTraits<Varnholt::Equipment::ProjectileWeaponInfo::FireMode> {
    static constexpr const char* const names[] = {"None", "Safety", "SemiAuto", "Burst", "FullAuto"};
    static constexpr int values[] = {0, 1, 2, 4, 8};
    static constexpr bool flags = true;
};
HM_ENUM_NAMES(Varnholt::Equipment::ProjectileWeaponInfo::ReloadType, "Once", "Progressive");
