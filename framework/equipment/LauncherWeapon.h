#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/equipment/LauncherInfo.h"
#include "framework/equipment/ProjectileWeapon.h"

namespace Varnholt {
class Humanoid;
}

namespace Varnholt::Pooling {
class ObjectPool;
}

namespace Varnholt::Equipment {

class ShaftedProjectile;

// A weapon whose shot launches a projectile (a crossbow's bolt) a moment after the trigger instead
// of casting rays; magazine, reloads and fire modes are the projectile weapon's. Its projectiles come
// from a pool of its own: at the pool's size the oldest one in the world is taken back for the next
// shot, and each goes back by itself a while after it was launched.
class LauncherWeapon : public ProjectileWeapon {
    HM_COMPONENT(LauncherWeapon)

public:
    static constexpr int kPoolMinSize = 4;
    static constexpr int kPoolMaxSize = 16;
    static constexpr float kProjectileLifetime = 45;  // seconds a launched projectile stays
    // How far ahead along the use ray the shot's one point is put, for effects.
    static constexpr float kFirePointDistance = 10;

    struct LauncherSettings {
        // The loaded projectile on the first-person model; may be none.
        platform::Ref<platform::GameObject> FPProjectile;
        std::string FPProjectilePath;  // or its path below the item, for a node of the item's model file
        float EnableFPProjectileReloadDelay = 1;  // seconds into a reload
        void Reflect(platform::FieldVisitor& v);
    };

    void Reflect(platform::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize(EquipmentHandler* handler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    void Unequip() override;
    float GetUseRaySpreadMod() override;
    void Shoot(const std::vector<UseRay>& itemUseRays) override;
    void On_Reload();

    // The pool of launched projectiles; nullptr without a template or a pooling manager.
    Pooling::ObjectPool* ProjectilePool() const;

private:
    const LauncherInfo::LaunchingInfo& L() const;
    void Launch(const UseRay& ray);
    void ShowLoadedIfStillReloading();
    ShaftedProjectile* SpawnProjectile(const UseRay& ray);
    platform::GameObject* LoadedProjectile();
    void ShowLoadedProjectile(bool show);
    void ListenToReload(bool listen);

    LauncherSettings m_LauncherSettings;
    LauncherInfo::LaunchingInfo* m_L = nullptr;  // in the info asset, kept alive by m_GeneralInfo
    float m_WaitAfterLaunch = 0.3f;              // seconds from the shot to the spawn
    platform::Ref<platform::GameObject> m_ProjectileTemplate;  // made once from the prefab for the pool
    std::string m_PoolId;
    platform::Ref<Varnholt::Humanoid> m_ReloadSource;  // whose Reload is listened to
    std::vector<platform::Vector3> m_FirePoint = std::vector<platform::Vector3>(1);
    // The shot waiting for its launch and the reload waiting to show the loaded bolt: game times
    // checked each frame, so that no shot creates anything once the pool is warm. NaN when none.
    UseRay m_PendingRay{};
    float m_LaunchTime = std::numeric_limits<float>::quiet_NaN();
    float m_ShowLoadedTime = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace Varnholt::Equipment
