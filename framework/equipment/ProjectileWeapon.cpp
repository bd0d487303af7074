/*
 * Fires, meters and reloads a gun. A trigger pull passes through TryUseOnce, which checks the due
 * time, the magazine and the fire mode, then shoots or starts a burst and sets when the next use
 * is due. A reload opens in TryStartReload, moves on through repeated calls of IsDoneReloading,
 * and is wound up by OnReloadStop, which resets the phase flags the next reload relies on. Loaded
 * rounds live in a property of the equipped item and the reserve in the player's inventory;
 * UpdateAmmoInfo copies both into CurrentAmmoInfo. Initialize has to run before Equip, since it
 * finds the settings that PW() hands out.
 */
#include "framework/equipment/ProjectileWeapon.h"

#include <algorithm>
#include <string>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemProperty.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
// The strings are the names these methods are registered under, so they have to stay as they are
// even if the C++ methods are renamed.
const bool registered = platform::TypeRegistry::Add<ProjectileWeapon>()
                            .Method("Fire", &ProjectileWeapon::OnFireMark)
                            .Method("MagazineOut", &ProjectileWeapon::OnMagazineOut)
                            .Method("ShellIn", &ProjectileWeapon::OnShellIn)
                            .done();

// Seconds until the trigger is looked at again after a dry fire, whatever the weapon's own fire
// rate is.
constexpr float kDryFireInterval = 0.1f;
constexpr auto kPick = ItemSelection::Method::RandomExcludeLast;
using Items::ItemContainerFlags;

float Now() { return platform::Time::time(); }
int Hash(const char* name) { return platform::Animator::StringToHash(name); }

// Gives nullptr when the player or its camera is missing, so each caller tests the result and
// simply goes without camera forces.
CameraPhysicsHandler* CameraPhysics(Varnholt::Player* player) {
    PlayerCamera* camera = player ? player->Camera().get() : nullptr;
    return camera ? camera->Physics() : nullptr;
}
}  // namespace

std::string GunAmmoInfo::ToString() const {
    return "Ammo In Mag: " + std::to_string(CurrentInMagazine) + ". Total Ammo: " + std::to_string(CurrentInStorage);
}

// The parameter names are hashed once here, so shots and reloads pass ready-made numbers to the
// animator. The strings have to match the animator's parameters exactly.
ProjectileWeapon::ProjectileWeapon()
    : m_FireHash(Hash("Fire")),
      m_FireSpeedHash(Hash("Fire Speed")),
      m_FireIndexHash(Hash("Fire Index")),
      m_ReloadHash(Hash("Reload")),
      m_EmptyReloadHash(Hash("Empty Reload")),
      m_StartReloadHash(Hash("Start Reload")),
      m_EndReloadHash(Hash("End Reload")),
      m_ReloadSpeedHash(Hash("Reload Speed")),
      m_EmptyReloadSpeedHash(Hash("Empty Reload Speed")) {}

void ProjectileWeapon::Reflect(platform::FieldVisitor& v) {
    EquipmentItem::Reflect(v);
    using platform::FieldKind;
    Field(v, "SelectedFireMode", m_SelectedFireMode, FieldKind::RunTime);
    Field(v, "m_AmmoToAdd", m_AmmoToAdd, FieldKind::RunTime);
    Field(v, "m_ReloadLoopStarted", m_ReloadLoopStarted, FieldKind::RunTime);
    Field(v, "m_ReloadLoopEndTime", m_ReloadLoopEndTime, FieldKind::RunTime);
    Field(v, "m_EndReload", m_EndReload, FieldKind::RunTime);
}

const ProjectileWeaponInfo& ProjectileWeapon::PW() const {
    // Used until Initialize has run and for an item whose info is of another kind, so readers
    // never need to test m_PW.
    static const ProjectileWeaponInfo defaults;
    return m_PW ? *m_PW : defaults;
}

ProjectileWeaponInfo& ProjectileWeapon::PW() {
    // An item without projectile info behaves as a new info asset; it is never written.
    static ProjectileWeaponInfo defaults;
    return m_PW ? *m_PW : defaults;
}

Items::Inventory* ProjectileWeapon::PlayerInventory() {
    Varnholt::Player* player = Player();
    return player ? player->Inventory().get() : nullptr;
}

// ---- Initialisation and equipping ---------------------------------------------------------------

void ProjectileWeapon::Initialize(EquipmentHandler* handler) {
    // The base goes first, because EInfo() is read on the next line. The cast gives nullptr for
    // info that is not a projectile weapon's, and PW() then falls back on its defaults.
    EquipmentItem::Initialize(handler);
    m_PW = dynamic_cast<ProjectileWeaponInfo*>(&EInfo());
    const ProjectileWeaponInfo::ShootingInfo& shooting = PW().Shooting;
    // The burst's duration is divided by its shots, not by the gaps between them: 3 shots in 0.3 s
    // wait 0.1 s each, so the last leaves about 0.2 s after the first. A length of zero or less
    // would divide badly and gives no wait.
    m_BurstWait = shooting.BurstLength > 0 ? shooting.BurstDuration / shooting.BurstLength : 0;
    UpdateFireModeSettings(m_SelectedFireMode);
}

// Sets the base interval between two uses, which GetTimeBetweenUses then scales. One burst counts
// as one use, so its interval covers the whole burst and the pause after it.
void ProjectileWeapon::UpdateFireModeSettings(int selectedMode) {
    const ProjectileWeaponInfo::ShootingInfo& shooting = PW().Shooting;
    switch (static_cast<FireMode>(selectedMode)) {
        case FireMode::Safety:
        case FireMode::SemiAuto: m_UseThreshold = shooting.FireDuration; break;
        case FireMode::Burst: m_UseThreshold = shooting.BurstDuration + shooting.BurstPause; break;
        case FireMode::FullAuto:
            // 600 rounds per minute give 0.1 s. With a rate of zero or less the previous threshold
            // stays, which avoids a division by zero.
            if (shooting.RoundsPerMinute > 0) m_UseThreshold = 60.f / shooting.RoundsPerMinute;
            break;
        default: break;
    }
}

void ProjectileWeapon::OnEnable() {
    // The inventory is remembered so that OnDisable takes the listener off the same one it was
    // added to, even if the player has another by then.
    m_ListenedInventory = PlayerInventory();
    if (m_ListenedInventory) m_ListenedInventory->ContainerChanged.AddListener({this, &ProjectileWeapon::OnInventoryChanged});
}

void ProjectileWeapon::OnDisable() {
    if (m_ListenedInventory)
        m_ListenedInventory->ContainerChanged.RemoveListener({this, &ProjectileWeapon::OnInventoryChanged});
    m_ListenedInventory.reset();
}

void ProjectileWeapon::Equip(const std::shared_ptr<Items::Item>& item) {
    EquipmentItem::Equip(item);
    m_EquippedItem = item;
    // Cleared first, so that an empty hand or an item without these properties does not go on
    // using the previous item's ammunition.
    m_AmmoProperty = nullptr;
    m_AmmoTypeProperty = nullptr;
    if (item && EHandler()) {
        const EquipmentHandler::ItemPropertiesDictionary& names = EHandler()->ItemProperties();
        m_AmmoProperty = item->GetProperty(names.AmmoProperty());
        m_AmmoTypeProperty = item->GetProperty(names.AmmoTypeProperty());
    }
    if (AmmoEnabled()) {
        if (m_AmmoProperty) {
            // The magazine is clamped before it is published, so listeners of CurrentAmmoInfo do
            // not see more rounds than it can hold.
            ClampMagazine();
            UpdateAmmoInfo();
        } else {
            platform::Log::Error("Equipment item with name '" + gameObject().name() +
                                 "' has ammo enabled but no ammo property found on the item.");
            // With no magazine to read, the weapon shows an empty one: it dry-fires and never reloads.
            UpdateAmmoInfo();
        }
    }
    if (EquipmentHandler* handler = EHandler()) {
        handler->Animator_SetFloat(m_FireSpeedHash, PW().Shooting.FireAnimationSpeed);
        handler->Animator_SetFloat(m_EmptyReloadSpeedHash, PW().Reloading.EmptyReloadAnimationSpeed);
        handler->Animator_SetFloat(m_ReloadSpeedHash, PW().Reloading.ReloadAnimationSpeed);
    }
}

// Fits the stored count to this weapon's magazine and hands the surplus to the inventory: 40
// rounds in a magazine of 30 leave 30 and send 10 back. A negative count becomes 0. Needs
// m_AmmoProperty to be set.
void ProjectileWeapon::ClampMagazine() {
    const int stored = m_AmmoProperty->Integer();
    // The surplus is worked out from the old count, so this has to come before the property is
    // overwritten.
    if (stored > MagazineSize()) AddAmmoToInventory(stored - MagazineSize());
    m_AmmoProperty->SetInteger(std::clamp(stored, 0, std::max(MagazineSize(), 0)));
}

// ---- Ammunition ---------------------------------------------------------------------------------

void ProjectileWeapon::UpdateAmmoInfo() {
    if (!AmmoEnabled()) return;
    CurrentAmmoInfo.Set({m_AmmoProperty ? m_AmmoProperty->Integer() : 0, GetAmmoCount()});
}

int ProjectileWeapon::GetAmmoCount() {
    Items::Inventory* inventory = PlayerInventory();
    return inventory && m_AmmoTypeProperty ? inventory->GetItemCount(m_AmmoTypeProperty->ItemId()) : 0;
}

// Takes rounds from storage containers only. Without an inventory or an ammo type nothing is taken
// and the result is 0.
int ProjectileWeapon::GetAmmoFromInventory(int amount) {
    Items::Inventory* inventory = PlayerInventory();
    if (!inventory || !m_AmmoTypeProperty) return 0;
    return inventory->RemoveItemsWithID(m_AmmoTypeProperty->ItemId(), amount, ItemContainerFlags::Storage);
}

int ProjectileWeapon::AddAmmoToInventory(int amount) {
    Items::Inventory* inventory = PlayerInventory();
    if (!inventory || !m_AmmoTypeProperty) return 0;
    return inventory->AddItem(m_AmmoTypeProperty->ItemId(), amount, ItemContainerFlags::Storage);
}

// Keeps the published reserve right when ammunition is picked up, dropped or spent elsewhere while
// the weapon is enabled.
void ProjectileWeapon::OnInventoryChanged() {
    if (AmmoEnabled()) UpdateAmmoInfo();
}

bool ProjectileWeapon::CanBeUsed() { return Magazine() >= 1 || !AmmoEnabled(); }

// ---- Firing -------------------------------------------------------------------------------------

float ProjectileWeapon::SeriesFraction() const {
    const EquipmentHandler* handler = EHandler();
    if (!handler || MagazineSize() <= 0) return 0;
    return static_cast<float>(handler->ContinuouslyUsedTimes()) / static_cast<float>(MagazineSize());
}

float ProjectileWeapon::GetTimeBetweenUses() {
    const float rate = PW().Shooting.FireRateOverTime.Evaluate(SeriesFraction());
    // The curve gives a rate and the interval is its inverse: 2 halves the wait, 0.5 doubles it.
    // The factor stays between 0.1 and 10, and a rate of zero or less takes the slowest, which
    // also avoids dividing by zero.
    const float factor = rate > 0 ? std::clamp(1 / rate, 0.1f, 10.f) : 10.f;
    return m_UseThreshold * factor;
}

void ProjectileWeapon::ScheduleNextUse(float timeBetweenUses) {
    const float now = Now();
    // A trigger that fired on the first frame it could counts on from the due time rather than from
    // the frame, so the cadence is the same at 30 and at 144 frames per second.
    const bool onTime = now - m_NextTimeCanUse <= platform::Time::deltaTime();
    m_NextTimeCanUse = (onTime ? m_NextTimeCanUse : now) + timeBetweenUses;
}

// Returns true only if a shot or a burst was started. An empty magazine or the safety ends in a
// dry fire and false, and a use that comes too early does nothing at all.
bool ProjectileWeapon::TryUseOnce(const std::vector<UseRay>& itemUseRays, int) {
    if (!(Now() > m_NextTimeCanUse)) return false;
    if (CanBeUsed() && !IsMode(FireMode::Safety)) {
        const float timeBetweenUses = GetTimeBetweenUses();
        if (IsMode(FireMode::Burst)) {
            // A burst still running is stopped first, so two of them never fire side by side and
            // share m_BurstRays.
            StopRoutine(m_BurstRoutine);
            m_BurstRoutine = StartRoutine(Burst());
        } else {
            Shoot(itemUseRays);
        }
        ScheduleNextUse(timeBetweenUses);
        m_GeneralEvents.OnUse.Send();
        return true;
    }
    Varnholt::Player* player = Player();
    // During a reload the magazine may well be empty, and pressing the trigger then stays silent.
    if (player && player->Reload.Active()) return false;
    DryFireOnce();
    return false;
}

void ProjectileWeapon::DryFireOnce() {
    if (EquipmentHandler* handler = EHandler()) {
        handler->PlaySound(PW().Shooting.DryShootAudio, 1, kPick);
        if (PW().Shooting.HasDryFireAnim) {
            // Shoot uses the indices 0 to 3, so 4 selects the dry-fire motion.
            handler->Animator_SetFloat(m_FireIndexHash, 4);
            handler->Animator_SetTrigger(m_FireHash);
        }
    }
    DryFire.Send();
    m_NextTimeCanUse = Now() + kDryFireInterval;
}

bool ProjectileWeapon::TryUseContinuously(const std::vector<UseRay>& itemUseRays, int useType) {
    // Holding an empty gun never dry-fires again and again.
    if ((Magazine() < 1 && AmmoEnabled()) || !IsMode(FireMode::FullAuto)) return false;
    return TryUseOnce(itemUseRays, useType);
}

// Fires the burst shot by shot, with fresh rays for each so that it follows the player's aim.
// Handler and magazine are checked again before every shot: a burst of 3 with 2 rounds left ends
// after the second.
platform::Routine ProjectileWeapon::Burst() {
    const int length = PW().Shooting.BurstLength;
    for (int shot = 0; shot < length; ++shot) {
        EquipmentHandler* handler = EHandler();
        if (!handler || !CanBeUsed()) co_return;
        const platform::Transform* anchor = handler->ItemUseTransform();
        handler->GenerateItemUseRays(Player(), anchor ? *anchor : handler->transform(), GetUseRaysAmount(),
                                     GetUseRaySpreadMod(), m_BurstRays);
        Shoot(m_BurstRays);
        // No wait follows the last shot; the pause between bursts comes from the use threshold.
        if (shot + 1 < length) co_await platform::WaitForSeconds{m_BurstWait};
    }
}

// Plays one shot's sounds, motion and camera forces and spends one round. The rays are not used
// here; a derived weapon overrides this to do something with them.
void ProjectileWeapon::Shoot(const std::vector<UseRay>&) {
    EquipmentHandler* handler = EHandler();
    Varnholt::Player* player = Player();
    ProjectileWeaponInfo::ShootingInfo& shooting = PW().Shooting;
    if (handler) {
        handler->PlaySound(shooting.ShootAudio, 1, kPick);
        handler->PlayDelayedSounds(shooting.HandlingAudio);
        if (player && player->IsGrounded.Val() && !shooting.CasingDropAudio.empty())
            handler->PlayDelayedSounds(shooting.CasingDropAudio);
        const bool aiming = player && player->Aim.Active();
        // The index combines two choices: 0 from the hip and 1 aiming, plus 2 for the alternative
        // motion. Aiming with m_CurrentFireAnimIndex at 1 gives 3. The toggle comes after, so it
        // counts for the next shot.
        const int fireIndex = (m_CurrentFireAnimIndex == 1 ? 2 : 0) + (aiming ? 1 : 0);
        if (shooting.HasAlternativeFireAnim) m_CurrentFireAnimIndex = 1 - m_CurrentFireAnimIndex;
        handler->Animator_SetFloat(m_FireIndexHash, static_cast<float>(fireIndex));
        handler->Animator_SetTrigger(m_FireHash);
    }
    if (CameraPhysicsHandler* camera = CameraPhysics(player)) camera->PlayDelayedCameraForces(shooting.HandlingCamForces);
    // Spent here and not in TryUseOnce, so each shot of a burst costs a round. The count never
    // falls below 0.
    if (shooting.EnableAmmo && m_AmmoProperty) m_AmmoProperty->SetInteger(std::max(m_AmmoProperty->Integer() - 1, 0));
}

void ProjectileWeapon::OnUseEnd() {
    EquipmentHandler* handler = EHandler();
    if (handler && PW().Shooting.ShootTailAudio.ClipCount() > 0)
        handler->PlayPersistentAudio(PW().Shooting.ShootTailAudio, 1, kPick);
}

void ProjectileWeapon::OnAimStart() {
    EquipmentItem::OnAimStart();
    if (EquipmentHandler* handler = EHandler()) handler->PlaySound(EInfo().Aiming.AimSounds, 1, kPick);
}

// ---- Reloading ----------------------------------------------------------------------------------

bool ProjectileWeapon::TryStartReload() {
    if (!(m_ReloadLoopEndTime < Now()) || !AmmoEnabled() || !m_AmmoProperty) return false;
    const int missing = MagazineSize() - Magazine();
    if (missing <= 0) return false;
    // The amount is fixed for the whole reload: with 12 of 30 loaded and 10 in reserve it is 10,
    // not 18.
    m_AmmoToAdd = std::min(missing, Reserve());
    if (m_AmmoToAdd < 1) return false;
    // Has to come before OpenReload, or it would drop the reload's own queued sounds along with
    // those left from firing.
    if (EHandler()) EHandler()->ClearDelayedSounds();
    OpenReload();
    if (PW().Reloading.ReloadType == ProjectileWeaponInfo::ReloadType::Once) UpdateAmmoInfo();
    m_GeneralEvents.OnReload.Send(true);
    return true;
}

// Plays the opening motion and sets the one timer the reload waits on next. A progressive reload
// waits on m_ReloadStartTime before its loop; a single one waits only on m_ReloadLoopEndTime,
// after which all rounds go in at once.
void ProjectileWeapon::OpenReload() {
    EquipmentHandler* handler = EHandler();
    CameraPhysicsHandler* camera = CameraPhysics(Player());
    ProjectileWeaponInfo::ReloadingInfo& reloading = PW().Reloading;
    const bool progressive = reloading.ReloadType == ProjectileWeaponInfo::ReloadType::Progressive;
    const auto open = [&](int trigger, std::vector<DelayedCameraForce>& forces, std::vector<DelayedSound>& sounds) {
        if (handler) {
            handler->Animator_SetTrigger(trigger);
            handler->PlayDelayedSounds(sounds);
        }
        if (camera) camera->PlayDelayedCameraForces(forces);
    };
    const float now = Now();
    if (Magazine() < 1 && reloading.HasEmptyReload) {
        // An empty magazine has its own motion, and its duration goes to whichever timer belongs
        // to the reload type.
        open(m_EmptyReloadHash, reloading.EmptyReloadLoopCamForces, reloading.EmptyReloadSounds);
        (progressive ? m_ReloadStartTime : m_ReloadLoopEndTime) = now + reloading.EmptyReloadDuration;
    } else if (progressive) {
        open(m_StartReloadHash, reloading.ReloadStartCamForces, reloading.ReloadStartSounds);
        m_ReloadStartTime = now + reloading.ReloadStartDuration;
    } else {
        open(m_ReloadHash, reloading.ReloadLoopCamForces, reloading.ReloadSounds);
        m_ReloadLoopEndTime = now + reloading.ReloadDuration;
    }
}

void ProjectileWeapon::IssueReloadLoopEffects() {
    ProjectileWeaponInfo::ReloadingInfo& reloading = PW().Reloading;
    if (CameraPhysicsHandler* camera = CameraPhysics(Player())) camera->PlayDelayedCameraForces(reloading.ReloadLoopCamForces);
    if (EquipmentHandler* handler = EHandler()) {
        handler->PlayDelayedSounds(reloading.ReloadSounds);
        handler->Animator_SetTrigger(m_ReloadHash);
    }
}

// Moves one round from the reserve to the magazine and counts it off. The count was capped by the
// reserve when the reload started.
void ProjectileWeapon::MoveOneCartridge() {
    GetAmmoFromInventory(1);
    if (m_AmmoProperty) m_AmmoProperty->SetInteger(m_AmmoProperty->Integer() + 1);
    --m_AmmoToAdd;
}

// Polled while a reload runs, and it does the work as well as answering: rounds are moved and
// motions started from here. The first phase hands over to the second through m_ReloadLoopStarted.
bool ProjectileWeapon::IsDoneReloading() {
    return m_ReloadLoopStarted ? LoopPhaseDone() : OpeningPhaseDone();
}

bool ProjectileWeapon::OpeningPhaseDone() {
    const float now = Now();
    if (!(now > m_ReloadStartTime)) return false;
    ProjectileWeaponInfo::ReloadingInfo& reloading = PW().Reloading;
    const bool progressive = reloading.ReloadType == ProjectileWeaponInfo::ReloadType::Progressive;
    m_ReloadLoopStarted = true;
    if (Magazine() < 1 && reloading.HasEmptyReload) {
        // The empty motion was the whole reload, so LoopPhaseDone adds all the rounds together
        // once its time is up.
        if (!(reloading.ProgressiveEmptyReload && progressive)) return false;
        // A single round is covered by the empty motion just played, so the reload ends here with
        // no loop or closing motion.
        if (m_AmmoToAdd < 2) {
            MoveOneCartridge();
            return true;
        }
        if (EquipmentHandler* handler = EHandler()) {
            handler->Animator_SetTrigger(m_StartReloadHash);
            handler->PlayDelayedSounds(reloading.ReloadStartSounds);
        }
        if (CameraPhysicsHandler* camera = CameraPhysics(Player()))
            camera->PlayDelayedCameraForces(reloading.ReloadStartCamForces);
        // With two or more rounds the start motion follows the empty one. Nothing has been loaded
        // yet; the first round goes in when this time is up.
        m_ReloadLoopEndTime = now + reloading.ReloadStartDuration;
        return false;
    }
    // A single reload already played its motion and sounds when it opened; playing them again a
    // frame later would sound every reload twice.
    if (!progressive) return false;
    m_ReloadLoopEndTime = now + reloading.ReloadDuration;
    IssueReloadLoopEffects();
    return false;
}

// Runs each time the loop timer is up. With 3 rounds to add progressively, three passes load one
// each, the third also starts the closing motion, and a fourth, after that motion, reports the
// end.
bool ProjectileWeapon::LoopPhaseDone() {
    const float now = Now();
    if (now < m_ReloadLoopEndTime) return false;
    ProjectileWeaponInfo::ReloadingInfo& reloading = PW().Reloading;
    const bool progressive = reloading.ReloadType == ProjectileWeaponInfo::ReloadType::Progressive;
    if (!progressive || (Magazine() < 1 && !reloading.ProgressiveEmptyReload)) {
        const int amount = m_AmmoToAdd;
        if (m_AmmoProperty) m_AmmoProperty->SetInteger(m_AmmoProperty->Integer() + amount);
        GetAmmoFromInventory(amount);
        m_AmmoToAdd = 0;
    } else {
        if (m_AmmoToAdd >= 1) {
            MoveOneCartridge();
            // The motion is repeated only while rounds remain, so the last one leads straight into
            // the closing motion.
            if (m_AmmoToAdd > 0) {
                IssueReloadLoopEffects();
                m_ReloadLoopEndTime = now + reloading.ReloadDuration;
            }
        }
        if (m_AmmoToAdd <= 0) CloseProgressiveReload(now);
    }
    UpdateAmmoInfo();
    // Having no rounds left is not enough: m_EndReload holds the reload open until the closing
    // motion has played.
    return !m_EndReload && m_AmmoToAdd == 0;
}

// Called twice per reload: first it starts the closing motion and raises m_EndReload, then, once
// that time is up, it lowers the flag so that LoopPhaseDone can report the end.
void ProjectileWeapon::CloseProgressiveReload(float now) {
    if (m_EndReload) {
        m_EndReload = false;  // the closing motion has played
        return;
    }
    ProjectileWeaponInfo::ReloadingInfo& reloading = PW().Reloading;
    if (EquipmentHandler* handler = EHandler()) {
        handler->Animator_SetTrigger(m_EndReloadHash);
        handler->PlayDelayedSounds(reloading.ReloadEndSounds);
    }
    if (CameraPhysicsHandler* camera = CameraPhysics(Player()))
        camera->PlayDelayedCameraForces(reloading.ReloadEndCamForces);
    m_EndReload = true;
    m_ReloadLoopEndTime = now + reloading.ReloadEndDuration;
}

// Also serves a reload that is broken off. Rounds already moved stay in the magazine, and sounds
// still queued are dropped.
void ProjectileWeapon::OnReloadStop() {
    // Brings a pending end time back to now, otherwise TryStartReload would refuse until the
    // abandoned motion's time had passed.
    m_ReloadLoopEndTime = Now();
    m_EndReload = false;
    m_ReloadLoopStarted = false;
    if (EquipmentHandler* handler = EHandler()) handler->ClearDelayedSounds();
    m_GeneralEvents.OnReload.Send(false);
}

}  // namespace Varnholt::Equipment
