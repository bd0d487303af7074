#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/Message.h"
#include "framework/actor/Value.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/GunDisplaySource.h"
#include "framework/equipment/ProjectileWeaponInfo.h"
#include "platform/core/Routine.h"

namespace Varnholt::Items {
class Inventory;
class ItemProperty;
}  // namespace Varnholt::Items

namespace Varnholt::Equipment {

// Equipment that fires: fire modes and cadence, the magazine (the item's "Ammo" property) and the
// reserve (ammunition items in the player's storage), dry fire, bursts and reloading. The shot
// itself is the derived weapon's.
class ProjectileWeapon : public EquipmentItem, public GunDisplaySource {
    HM_COMPONENT(ProjectileWeapon)

public:
    using FireMode = ProjectileWeaponInfo::FireMode;

    using AmmoInfo = GunAmmoInfo;

    // The marks a weapon's clips carry, for effects timed to the motion.
    enum class ClipMark { Fire, MagazineOut, ShellIn };

    // One point per ray, sent after each shot.
    Message<std::vector<platform::Vector3>> FireHitPoints;
    Message<> DryFire;
    Value<AmmoInfo> CurrentAmmoInfo;
    Message<ClipMark> ClipEvent;

    ProjectileWeapon();

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    int SelectedFireMode() const { return m_SelectedFireMode; }
    void SetSelectedFireMode(int mode) { m_SelectedFireMode = mode; }
    int MagazineSize() const { return PW().Shooting.MagazineSize; }
    bool AmmoEnabled() const { return PW().Shooting.EnableAmmo; }

    // What the weapon display reads.
    Value<AmmoInfo>& AmmoCounts() override { return CurrentAmmoInfo; }
    int MagazineCapacity() const override { return MagazineSize(); }
    bool UsesAmmunition() const override { return AmmoEnabled(); }
    std::shared_ptr<Items::Item> GunItem() const override { return m_EquippedItem; }

    void Initialize(EquipmentHandler* handler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    bool TryUseOnce(const std::vector<UseRay>& itemUseRays, int useType) override;
    bool TryUseContinuously(const std::vector<UseRay>& itemUseRays, int useType) override;
    void OnUseEnd() override;
    float GetTimeBetweenUses() override;
    bool CanBeUsed() override;
    bool TryStartReload() override;
    bool IsDoneReloading() override;
    void OnReloadStop() override;
    void OnAimStart() override;

    virtual void Shoot(const std::vector<UseRay>& itemUseRays);
    virtual void UpdateFireModeSettings(int selectedMode);

    void UpdateAmmoInfo();
    int GetAmmoCount();
    int GetAmmoFromInventory(int amount);
    int AddAmmoToInventory(int amount);
    void OnInventoryChanged();

    // Receivers of the clips' events.
    void OnFireMark() { ClipEvent.Send(ClipMark::Fire); }
    void OnMagazineOut() { ClipEvent.Send(ClipMark::MagazineOut); }
    void OnShellIn() { ClipEvent.Send(ClipMark::ShellIn); }

protected:
    const ProjectileWeaponInfo& PW() const;
    ProjectileWeaponInfo& PW();
    int Magazine() const { return CurrentAmmoInfo.Val().CurrentInMagazine; }
    int Reserve() const { return CurrentAmmoInfo.Val().CurrentInStorage; }
    bool IsMode(FireMode mode) const { return m_SelectedFireMode == static_cast<int>(mode); }
    // The shots of the current series as a fraction of a magazine: where the cadence and spread
    // curves are read.
    float SeriesFraction() const;
    // Schedules the next use after a shot, keeping a held trigger's cadence whatever the frame rate.
    void ScheduleNextUse(float timeBetweenUses);
    Items::Inventory* PlayerInventory();

    const int m_FireHash;
    const int m_FireSpeedHash;
    const int m_FireIndexHash;
    const int m_ReloadHash;
    const int m_EmptyReloadHash;
    const int m_StartReloadHash;
    const int m_EndReloadHash;
    const int m_ReloadSpeedHash;
    const int m_EmptyReloadSpeedHash;

    int m_SelectedFireMode = static_cast<int>(FireMode::SemiAuto);
    ProjectileWeaponInfo* m_PW = nullptr;
    int m_CurrentFireAnimIndex = 0;
    int m_AmmoToAdd = 0;
    bool m_ReloadLoopStarted = false;
    float m_ReloadLoopEndTime = 0;
    float m_ReloadStartTime = 0;
    bool m_EndReload = false;
    // Into the equipped item's properties; the item is kept alive with them.
    std::shared_ptr<Items::Item> m_EquippedItem;
    Items::ItemProperty* m_AmmoTypeProperty = nullptr;
    Items::ItemProperty* m_AmmoProperty = nullptr;
    float m_BurstWait = 0.1f;  // seconds between a burst's shots

private:
    platform::Routine Burst();
    void DryFireOnce();
    void OpenReload();
    void IssueReloadLoopEffects();
    void MoveOneCartridge();
    bool OpeningPhaseDone();
    bool LoopPhaseDone();
    void CloseProgressiveReload(float now);
    void ClampMagazine();

    platform::RoutineHandle m_BurstRoutine;
    std::vector<UseRay> m_BurstRays;
    platform::Ref<Items::Inventory> m_ListenedInventory;
};

}  // namespace Varnholt::Equipment
