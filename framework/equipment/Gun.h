#pragma once
#include <memory>
#include <vector>

#include "framework/equipment/GunInfo.h"
#include "framework/equipment/ProjectileWeapon.h"
#include "platform/physics/RaycastHit.h"

namespace Varnholt::Equipment {

// A weapon that fires hitscan rays: each ray is cast at once, and what it hits takes bullet damage
// and a push that fall off with distance, with the surface's bullet impact at the hit.
class Gun : public ProjectileWeapon {
    HM_COMPONENT(Gun)

public:
    // How far ahead a ray that hits nothing puts its point, for effects.
    static constexpr float kMissPointDistance = 10;
    // After a fire-mode change attempt, neither another change nor a shot for this long.
    static constexpr float kModeChangeDelay = 0.3f;

    void Reflect(platform::FieldVisitor& v) override;

    void Initialize(EquipmentHandler* handler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    bool TryChangeUseMode() override;
    float GetUseRaySpreadMod() override;
    int GetUseRaysAmount() override;
    void Shoot(const std::vector<UseRay>& itemUseRays) override;

    platform::Vector3 DoHitscan(const UseRay& ray);
    void SelectFireMode(int selectedMode);
    int GetNextFireModeIndex(int currentIndex) const;

private:
    const GunSettings::Shooting& P() const;
    // The nearest hit along the ray that is not the player's own body: the muzzle sits inside it.
    bool CastPastHolder(const UseRay& ray, float reach, platform::RaycastHit& hit);
    static bool BelongsTo(const platform::RaycastHit& hit, const platform::Transform* holder);

    float m_NextTimeCanChangeMode = -1;
    GunSettings::Shooting* m_P = nullptr;
    Items::ItemProperty* m_FireModes = nullptr;  // of the equipped item, which the weapon keeps alive
    std::vector<platform::Vector3> m_HitPoints;  // reused by every shot
    std::vector<platform::RaycastHit> m_RayHits;  // likewise
};

}  // namespace Varnholt::Equipment
