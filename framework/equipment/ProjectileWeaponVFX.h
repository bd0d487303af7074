#pragma once
#include <vector>

#include "framework/equipment/IEquipmentComponent.h"
#include "framework/equipment/ProjectileWeaponVFXInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/data/AssetRef.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Varnholt {
class LightEffect;
}

namespace Varnholt::Pooling {
class ObjectPool;
}

namespace Varnholt::Equipment {

class ProjectileWeapon;

// Shows what a shot throws off: tracers towards the hit points, a muzzle flash and a light flash,
// ejected casings, and a dropped magazine when an empty weapon is reloaded. Everything comes from
// pools made when the weapon is registered, so a shot creates nothing.
class ProjectileWeaponVFX : public platform::Component, public IEquipmentComponent {
    HM_COMPONENT(ProjectileWeaponVFX)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    void Initialize(EquipmentItem& item) override;
    void OnSelected() override;

    void SpawnEffects(const std::vector<platform::Vector3>& points);
    void SpawnMagazine(bool reloadStarts);
    // Finds the muzzle, light and ejection points below the weapon by their names.
    void TryAutoFillObjectReferences();

    void SetVFXInfo(platform::Asset<ProjectileWeaponVFXInfo> info) { m_VFXInfo = std::move(info); }
    Pooling::ObjectPool* MuzzleFlashPool() const { return m_MuzzleFlashPool; }
    Pooling::ObjectPool* TracerPool() const { return m_TracerPool; }
    Pooling::ObjectPool* CasingPool() const { return m_CasingPool; }
    Pooling::ObjectPool* MagazinePool() const { return m_MagazinePool; }

private:
    struct PendingCasing {
        float time;
        bool aiming;
    };

    const ProjectileWeaponVFXInfo& Info() const;
    Pooling::ObjectPool* MakePool(const platform::Asset<platform::Prefab>& prefab, int minSize, int maxSize,
                                  float releaseDelay);
    void SpawnTracers(const std::vector<platform::Vector3>& points, bool aiming);
    void SpawnMuzzleFlash();
    void EjectCasing(bool aiming);
    void EjectMagazine();
    bool Aiming();
    void StopListening();

    platform::Asset<ProjectileWeaponVFXInfo> m_VFXInfo;
    platform::Ref<platform::Transform> m_Muzzle;
    platform::Ref<platform::Transform> m_CasingEjectionPoint;
    platform::Ref<platform::Transform> m_MagazineEjectionPoint;
    platform::Ref<LightEffect> m_LightEffect;
    ProjectileWeapon* m_Weapon = nullptr;  // on the same object
    Pooling::ObjectPool* m_MuzzleFlashPool = nullptr;
    Pooling::ObjectPool* m_TracerPool = nullptr;
    Pooling::ObjectPool* m_CasingPool = nullptr;
    Pooling::ObjectPool* m_MagazinePool = nullptr;
    // Casings wait their delay here; reserved for a magazine's worth, so a burst does not allocate.
    std::vector<PendingCasing> m_PendingCasings;
    float m_MagazineTime = -1;  // when the pending magazine drops; below 0: none
    bool m_Listening = false;
};

}  // namespace Varnholt::Equipment
