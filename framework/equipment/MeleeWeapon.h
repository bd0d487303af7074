#pragma once
#include <memory>
#include <vector>

#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/MeleeWeaponInfo.h"
#include "platform/core/Routine.h"
#include "platform/physics/RaycastHit.h"

namespace Varnholt {
class IDamageable;
}

namespace Varnholt::Equipment {

// A weapon that swings: each use plays a swing of the list and, after its cast delay, sweeps a
// sphere along a fresh use ray; the first thing hit takes the swing's damage and push.
class MeleeWeapon : public EquipmentItem {
    HM_COMPONENT(MeleeWeapon)

public:
    MeleeWeapon();

    void Reflect(platform::FieldVisitor& v) override;

    void Initialize(EquipmentHandler* handler) override;
    bool TryUseOnce(const std::vector<UseRay>& itemUseRays, int useType) override;
    bool TryUseContinuously(const std::vector<UseRay>& itemUseRays, int useType) override;
    // Sweeps for the swing and applies its hit; the result is always none.
    virtual IDamageable* SphereCast(const UseRay& ray, const MeleeWeaponInfo::SwingData& swing);

    // Clip events: the hit test runs on the swing's CastDelay so that it does not hang on the
    // animation; the clip marks the same moment for whoever listens to the animator.
    void Hit() {}

    int LastFreeSwing() const { return m_LastFreeSwing; }

protected:
    MeleeWeaponInfo& MW() const;
    const MeleeWeaponInfo::SwingData& FirstSwing() const;

    const int m_SwingSpeedHash;
    const int m_SwingIndexHash;
    const int m_SwingHash;
    MeleeWeaponInfo* m_MW = nullptr;  // the info asset, shared and kept alive by m_GeneralInfo
    int m_LastFreeSwing = 0;
    float m_NextResetSwingSelectionTime = 0;

private:
    // The queued hit sound points here: the swing it came from is a copy that ends with its hit.
    DelayedSound m_HitAudio;
    std::vector<UseRay> m_CastRays;  // reused by every swing

    MeleeWeaponInfo::SwingData& PickSwing();
    platform::Routine HitRoutine(MeleeWeaponInfo::SwingData swing);
    bool FirstHitNotOwn(const UseRay& ray, float radius, platform::RaycastHit& hit);
    void KickCamera(const RecoilForce& force);
};

}  // namespace Varnholt::Equipment
