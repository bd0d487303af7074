/*
 * Launches a physical projectile a set delay after the shot, and keeps the bolt on the model in
 * step with firing and reloading. Shoot stores the ray and a due time; Update later calls Launch,
 * which hides the bolt, has SpawnProjectile take a projectile from the pool or make one, sets it
 * off and sends a point for the shot effects. A second timer, started by the player's reload,
 * shows the bolt again. Initialize has to run before the first shot, since it reads the delay and
 * sets up the pool.
 */
#include "framework/equipment/LauncherWeapon.h"

#include <cmath>
#include <limits>
#include <string>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/ShaftedProjectile.h"
#include "framework/world/ObjectPool.h"
#include "framework/world/PoolingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<LauncherWeapon>().done();

// Marks a timer as idle. NaN is unequal even to itself, so a due time must be tested with
// std::isnan, never with ==.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

const LauncherInfo::LaunchingInfo& DefaultLaunching() {
    static const LauncherInfo::LaunchingInfo defaults;
    return defaults;
}
}  // namespace

void LauncherWeapon::LauncherSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "FPProjectile", FPProjectile);
    Field(v, "FPProjectilePath", FPProjectilePath);
    Field(v, "EnableFPProjectileReloadDelay", EnableFPProjectileReloadDelay);
}

void LauncherWeapon::Reflect(platform::FieldVisitor& v) {
    ProjectileWeapon::Reflect(v);
    Field(v, "m_LauncherSettings", m_LauncherSettings);
}

const LauncherInfo::LaunchingInfo& LauncherWeapon::L() const { return m_L ? *m_L : DefaultLaunching(); }

// ---- Initialisation and equipping ---------------------------------------------------------------

void LauncherWeapon::Initialize(EquipmentHandler* handler) {
    ProjectileWeapon::Initialize(handler);
    auto* info = dynamic_cast<LauncherInfo*>(&EInfo());
    m_L = info ? &info->Launching : nullptr;
    if (!info) platform::Log::Warning("The launcher '" + gameObject().name() + "' has no launcher info");
    // Read through L(), so a launcher without its own info still gets the default of 0.3 seconds.
    m_WaitAfterLaunch = L().LaunchDelay;
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    // A repeated Initialize keeps the first template and pool. Without a pooling manager no pool
    // id is set, and SpawnProjectile makes each projectile itself.
    if (!L().ProjectileTemplate || !pools || m_ProjectileTemplate) return;
    platform::GameObject* made = L().ProjectileTemplate->Instantiate(&gameObject());
    if (!made) return;
    // Switched off because it is the pattern for the pool, not a projectile in flight.
    made->SetActive(false);
    m_ProjectileTemplate = made;
    // The instance id in the name gives each launcher a pool of its own.
    m_PoolId = "launched " + std::to_string(made->instanceId());
    pools->CreatePool(made, kPoolMinSize, kPoolMaxSize, false, m_PoolId, kProjectileLifetime);
}

Pooling::ObjectPool* LauncherWeapon::ProjectilePool() const {
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    // Looked up by id at each use, so the weapon holds no pool pointer that could go stale.
    return pools && !m_PoolId.empty() ? pools->FindPool(m_PoolId) : nullptr;
}

void LauncherWeapon::Equip(const std::shared_ptr<Items::Item>& item) {
    ProjectileWeapon::Equip(item);
    ShowLoadedProjectile(CanBeUsed());
    ListenToReload(true);
}

void LauncherWeapon::Unequip() {
    EquipmentItem::Unequip();
    ListenToReload(false);
}

// The listener refers to this weapon, so it must be off the player before the weapon is gone.
void LauncherWeapon::OnDestroy() { ListenToReload(false); }

// Put away or switched off, the weapon neither launches a waiting shot nor shows the bolt later.
void LauncherWeapon::OnDisable() {
    ProjectileWeapon::OnDisable();
    m_LaunchTime = kNone;
    m_ShowLoadedTime = kNone;
}

void LauncherWeapon::Update() {
    const float now = platform::Time::time();
    if (!std::isnan(m_LaunchTime) && now >= m_LaunchTime) {
        // Cleared before the call, so one shot launches once. A shot at 10.0 with a delay of 0.3
        // leaves in the first update at or after 10.3.
        m_LaunchTime = kNone;
        Launch(m_PendingRay);
    }
    if (!std::isnan(m_ShowLoadedTime) && now >= m_ShowLoadedTime) {
        m_ShowLoadedTime = kNone;
        ShowLoadedIfStillReloading();
    }
}

void LauncherWeapon::ListenToReload(bool listen) {
    // Dropping the old listener first means that drawing the weapon twice does not register it
    // twice. It is taken off the remembered source, as Player() need not be the same by now.
    if (Varnholt::Humanoid* listened = m_ReloadSource.get())
        listened->Reload.RemoveStartListener({this, &LauncherWeapon::On_Reload});
    m_ReloadSource.reset();
    Varnholt::Player* player = listen ? Player() : nullptr;
    if (!player) return;
    player->Reload.AddStartListener({this, &LauncherWeapon::On_Reload});
    m_ReloadSource = player;
}

float LauncherWeapon::GetUseRaySpreadMod() { return L().LaunchSpread; }

// ---- The loaded projectile on the model ---------------------------------------------------------

platform::GameObject* LauncherWeapon::LoadedProjectile() {
    // A rig from a model file has no nodes yet when references resolve: find its object by name.
    if (!m_LauncherSettings.FPProjectile && !m_LauncherSettings.FPProjectilePath.empty())
        m_LauncherSettings.FPProjectile = gameObject().Find(m_LauncherSettings.FPProjectilePath);
    return m_LauncherSettings.FPProjectile.get();
}

void LauncherWeapon::ShowLoadedProjectile(bool show) {
    if (platform::GameObject* loaded = LoadedProjectile()) loaded->SetActive(show);
}

void LauncherWeapon::On_Reload() {
    if (LoadedProjectile())
        m_ShowLoadedTime = platform::Time::time() + m_LauncherSettings.EnableFPProjectileReloadDelay;
}

void LauncherWeapon::ShowLoadedIfStillReloading() {
    const Varnholt::Player* player = Player();
    // A reload broken off before the delay ran out leaves the bolt as it was.
    if (player && player->Reload.Active()) ShowLoadedProjectile(true);
}

// ---- The shot -----------------------------------------------------------------------------------

void LauncherWeapon::Shoot(const std::vector<UseRay>& itemUseRays) {
    ProjectileWeapon::Shoot(itemUseRays);
    if (itemUseRays.empty()) return;
    // A shot faster than the delay lets the one before it go first.
    if (!std::isnan(m_LaunchTime)) Launch(m_PendingRay);
    // There is room for one waiting ray, the first of the shot. With a delay of 0.3, shots at 0
    // and 0.2 launch at 0.2 and 0.5.
    m_PendingRay = itemUseRays.front();
    m_LaunchTime = platform::Time::time() + m_WaitAfterLaunch;
}

void LauncherWeapon::Launch(const UseRay& ray) {
    ShowLoadedProjectile(false);
    if (!L().ProjectileTemplate) {
        platform::Log::Error("No Projectile prefab assigned in the inspector! Please assign one.");
        return;
    }
    ShaftedProjectile* projectile = SpawnProjectile(ray);
    if (!projectile) return;
    projectile->Launch(Player());
    // A surface within the look-ahead of the camera is struck now, before the shaft's first step.
    projectile->CheckForSurfaces(platform::Ray(ray.Origin, ray.Direction));
    // The launch computes no hit: the point ahead along the ray serves the shot effects.
    m_FirePoint[0] = ray.Origin + ray.Direction * kFirePointDistance;
    FireHitPoints.Send(m_FirePoint);
}

ShaftedProjectile* LauncherWeapon::SpawnProjectile(const UseRay& ray) {
    // The offset turns with the launcher and moves only the starting point, so the projectile sets
    // off parallel to the ray, not along it.
    const platform::Vector3 position = ray.Origin + transform().TransformDirection(L().SpawnOffset);
    const platform::Quaternion rotation = platform::math::LookRotation(ray.Direction, transform().up());
    platform::GameObject* made = nullptr;
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    if (Pooling::ObjectPool* pool = ProjectilePool(); pool && pools) {
        made = pools->GetObject(*pool, position, rotation);
    } else {
        // No pool to hand it back to: it goes by itself after the same lifetime.
        made = L().ProjectileTemplate->Instantiate();
        if (made) {
            made->transform().SetPositionAndRotation(position, rotation);
            platform::Engine::current().Destroy(made, kProjectileLifetime);
        }
    }
    if (!made) return nullptr;
    ShaftedProjectile* projectile = made->GetComponent<ShaftedProjectile>();
    if (!projectile) {
        platform::Log::Error("The projectile of the launcher '" + gameObject().name() + "' has no ShaftedProjectile");
        return nullptr;
    }
    // A pooled projectile may have flown before, so it is rearmed ahead of its new pose and
    // velocity.
    projectile->Rearm();
    // Placed once more after Rearm, because the velocity below is taken from the object's own
    // forward.
    made->transform().SetPositionAndRotation(position, rotation);
    if (platform::Rigidbody* body = made->GetComponent<platform::Rigidbody>())
        body->SetVelocity(made->transform().forward() * L().LaunchSpeed);
    return projectile;
}

}  // namespace Varnholt::Equipment
