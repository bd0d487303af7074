#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/ItemSelection.h"
#include "framework/actor/RecoilForce.h"
#include "framework/equipment/DelayedSound.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/player/DamageInfo.h"
#include "framework/world/SurfaceEffects.h"
#include "platform/physics/LayerMask.h"

namespace Varnholt::Equipment {

// How a melee weapon swings: what it can hit, how far, and its list of swings.
class MeleeWeaponInfo : public EquipmentItemInfo {
public:
    static constexpr const char* kAssetType = "MeleeWeaponInfo";
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);

    struct SwingData {
        std::string SwingName = "Strong Attack";  // designer label
        float Cooldown = 1;                       // seconds until the next swing may start
        float CastDelay = 0.4f;                   // seconds from the swing start to the hit test
        float CastRadius = 0.2f;                  // of the swept sphere, metres
        float HitDamage = 15;
        float HitImpact = 30;      // push on a rigid body and the record's hit impulse
        int AnimationIndex = 0;    // "Swing Index"
        float AnimationSpeed = 1;  // "Swing Speed"
        DelayedSound SwingAudio;
        DelayedSound HitAudio;
        RecoilForce SwingCamForces;
        RecoilForce HitCamForces;
        void Reflect(platform::FieldVisitor& v);
    };

    struct MeleeSettingsInfo {
        platform::LayerMask HitMask{platform::LayerMask::kDefaultRaycastLayers};
        float MaxHitDistance = 1.5f;  // length of the sphere sweep, metres
        Surfaces::SurfaceEffects ImpactEffect = Surfaces::SurfaceEffects::Slash;
        Varnholt::DamageType DamageType = Varnholt::DamageType::Hit;
        bool CanContinuouslyAttack = false;  // holding the button keeps swinging
        // After a pause of ResetSwingsDelay seconds the first swing of the list is used again.
        bool ResetSwingsIfNotUsed = false;
        float ResetSwingsDelay = 1;
        ItemSelection::Method SwingSelection = ItemSelection::Method::RandomExcludeLast;
        std::vector<SwingData> Swings;  // at least one
        void Reflect(platform::FieldVisitor& v);
    };

    MeleeSettingsInfo MeleeSettings;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment
