/*
 * Runs the equipment a character holds: it maps inventory items to equipment objects, swaps them,
 * and passes use, aim and reload requests to the attached one. Awake must run first, since it
 * fills the map and creates the audio sources. EquipItem and UnequipItem set a time before which
 * use and aim are refused. A successful TryUse opens or extends a use series, which Update closes
 * once the uses stop. Update also plays the queued sounds when they fall due.
 */
#include "framework/equipment/EquipmentHandler.h"

#include <algorithm>

#include "framework/actor/AudioUtils.h"
#include "framework/actor/Player.h"
#include "framework/actor/SoundPlayer.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/FPArmsHandler.h"
#include "framework/equipment/Unarmed.h"
#include "framework/items/Item.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemInfo.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<EquipmentHandler>().done();

// A use series ends this long after the last successful use, at most.
constexpr float kMaxUseSeriesGap = 0.3f;

float Now() { return platform::Time::time(); }
}  // namespace

void EquipmentHandler::UseRaySpread::Reflect(platform::FieldVisitor& v) {
    Field(v, "JumpSpreadMod", JumpSpreadMod);
    Field(v, "RunSpreadMod", RunSpreadMod);
    Field(v, "CrouchSpreadMod", CrouchSpreadMod);
    Field(v, "ProneSpreadMod", ProneSpreadMod);
    Field(v, "WalkSpreadMod", WalkSpreadMod);
    Field(v, "AimSpreadMod", AimSpreadMod);
}

void EquipmentHandler::ItemPropertiesDictionary::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_AmmoProperty", m_AmmoProperty);
    Field(v, "m_AmmoTypeProperty", m_AmmoTypeProperty);
    Field(v, "m_FireModeProperty", m_FireModeProperty);
}

void EquipmentHandler::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_FPArmsHandler", m_FPArmsHandler);
    Field(v, "m_ItemUseTransform", m_ItemUseTransform);
    Field(v, "m_UseRaySpread", m_UseRaySpread);
    Field(v, "m_ItemProperties", m_ItemProperties);
    // These two are marked as run-time state, unlike the authored settings above.
    Field(v, "m_ContinuouslyUsedTimes", m_ContinuouslyUsedTimes, platform::FieldKind::RunTime);
    Field(v, "m_NextTimeCanUseItem", m_NextTimeCanUseItem, platform::FieldKind::RunTime);
}

void EquipmentHandler::Awake() {
    // Must be found before the items are registered, because the loop there recognises bare hands
    // by comparing with this pointer.
    m_Unarmed = GetComponentInChildren<Unarmed>(true);
    RegisterEquipmentItems();
    CreateAudioSources();
}

// Finds the equipment below this object, inactive objects included, and maps each by the id of its
// inventory item. The first of two items with the same id keeps the place.
void EquipmentHandler::RegisterEquipmentItems() {
    std::vector<Equipment::EquipmentItem*> items;
    gameObject().GetComponentsInChildren(items, true);
    for (Equipment::EquipmentItem* item : items) {
        if (item != m_Unarmed.get()) {
            const Items::ItemInfo* info = Items::ItemDatabase::GetItemByName(item->CorrespondingItemName());
            const int id = info ? info->Id() : 0;
            // Id 0 is bare hands: an unknown name must not take its place in the map.
            if (!info)
                platform::Log::Warning("The equipment item '" + item->gameObject().name() +
                                       "' corresponds to no item in the database");
            else if (m_EquipmentItems.count(id))
                platform::Log::Warning(
                    "There are multiple equipment items that correspond to the same item under '" +
                    gameObject().name() + "'");
            else
                m_EquipmentItems.emplace(id, item);
        }
        // Items left out of the map by a warning are still initialised and hidden, so none stays
        // visible by accident.
        item->Initialize(this);
        item->InitializeParts();
        item->gameObject().SetActive(false);
    }
}

void EquipmentHandler::CreateAudioSources() {
    AudioUtils* audio = AudioUtils::Instance();
    // Both sources then stay empty.
    if (!audio) return;
    m_AudioSource = audio->CreateAudioSource("Audio Source", transform(), platform::Vector3(0), false, 1, 1);
    m_PersistentAudioSource =
        audio->CreateAudioSource("Persistent Audio Source", transform(), platform::Vector3(0), true, 1, 2.5f);
}

// The attached equipment, else bare hands; null when there is neither. Code that must act only on
// something really attached reads m_AttachedEquipmentItem instead.
Equipment::EquipmentItem* EquipmentHandler::EquipmentItem() const {
    if (m_AttachedEquipmentItem) return m_AttachedEquipmentItem.get();
    return m_Unarmed.get();
}

// After UnequipItem has cleared the attached item, this answers with the player's equipped item.
std::shared_ptr<Items::Item> EquipmentHandler::Item() {
    if (m_AttachedItem) return m_AttachedItem;
    Varnholt::Player* player = Player();
    return player ? player->EquippedItem.Val() : nullptr;
}

Equipment::EquipmentItem* EquipmentHandler::GetEquipmentItem(int itemId) const {
    if (itemId == 0) return m_Unarmed.get();
    auto found = m_EquipmentItems.find(itemId);
    return found == m_EquipmentItems.end() ? nullptr : found->second.get();
}

// UnequipItem comes first because it needs the attached equipment and sets a new waiting time. The
// -1 below overrides that time, so the next equipment is not held back by the old motion.
void EquipmentHandler::Reset() {
    UnequipItem();
    m_AttachedEquipmentItem.reset();
    m_AttachedItem.reset();
    m_ContinuouslyUsedTimes = 0;
    m_NextTimeCanUseItem = -1;
    ClearDelayedCamForces();
    ClearDelayedSounds();
}

void EquipmentHandler::EquipItem(const std::shared_ptr<Items::Item>& item) {
    // Sounds and camera forces still queued belong to the previous equipment and must not go off
    // during the new one.
    ClearDelayedSounds();
    ClearDelayedCamForces();
    m_AttachedItem = item;
    // Hidden before the new one is shown: if both are the same object, the reverse order would
    // leave it inactive.
    if (m_AttachedEquipmentItem) m_AttachedEquipmentItem->gameObject().SetActive(false);
    // An item without equipment of its own is held in bare hands rather than as nothing at all.
    Equipment::EquipmentItem* next = GetEquipmentItem(item ? item->Id() : 0);
    if (!next) next = m_Unarmed.get();
    m_AttachedEquipmentItem = next;
    if (!next) return;
    // The object is active, and the speed and waiting time are set, before listeners and the item
    // itself are told.
    next->gameObject().SetActive(true);
    Varnholt::Player* player = Player();
    const bool aiming = player && player->Aim.Active();
    SetCharacterMovementSpeed(aiming ? next->EInfo().Aiming.AimMovementSpeedMod : 1);
    // Equipped at time 10 with a duration of 0.5, the item can be used only after 10.5.
    m_NextTimeCanUseItem = Now() + next->EInfo().Equipping.Duration;
    OnChangeItem.Send();
    next->Equip(item);
}

// Starts putting the equipment away but keeps it attached and visible, so its motion can be seen.
// EquipItem hides it later.
void EquipmentHandler::UnequipItem() {
    if (!m_AttachedEquipmentItem) return;
    m_AttachedItem.reset();
    m_NextTimeCanUseItem = Now() + m_AttachedEquipmentItem->EInfo().Unequipping.Duration;
    EquipmentItem()->Unequip();
}

// Sets the factor afresh from the held item rather than scaling the old one, so repeated calls do
// not add up. An item factor of 0.8 with an aim multiplier of 0.5 gives 0.4.
void EquipmentHandler::SetCharacterMovementSpeed(float multiplier) {
    Varnholt::Player* player = Player();
    Equipment::EquipmentItem* item = EquipmentItem();
    if (!player || !item) return;
    player->MovementSpeedFactor.Set(item->EInfo().General.MovementSpeedMod * multiplier);
}

// Asks the attached item to use itself along freshly made rays, and counts the use only if it
// agrees. A refused attempt neither opens a series nor raises the count.
bool EquipmentHandler::TryUse(bool continuously, int useType) {
    Equipment::EquipmentItem* item = m_AttachedEquipmentItem.get();
    // Not earlier than now: the equip or unequip motion is still running.
    if (!item || !(m_NextTimeCanUseItem < Now())) return false;
    // Without an authored anchor the rays start from the handler's own transform.
    platform::Transform* anchor = m_ItemUseTransform ? m_ItemUseTransform.get() : &transform();
    // The ray buffer is a member that each attempt overwrites, so its contents hold only until the
    // next call.
    GenerateItemUseRays(Player(), *anchor, item->GetUseRaysAmount(), item->GetUseRaySpreadMod(), m_UseRays);
    const bool used = continuously ? item->TryUseContinuously(m_UseRays, useType)
                                   : item->TryUseOnce(m_UseRays, useType);
    if (!used) return false;
    // OnUseStart is called once per series, on its first successful use; EndUseSeriesIfIdle makes
    // the matching OnUseEnd call.
    if (!UsingItem.Active()) {
        UsingItem.ForceStart();
        EquipmentItem()->OnUseStart();
    }
    // Raised after the item has run, so during a use the count still shows the earlier uses of the
    // series: 0 for the first.
    ++m_ContinuouslyUsedTimes;
    return true;
}

// The first active state in this order decides, so a jump out of a run counts as a jump. With none
// active the spread is 1.
float EquipmentHandler::SpreadOf(const Humanoid& humanoid) const {
    float spread = 1;
    if (humanoid.Jump.Active())
        spread = m_UseRaySpread.JumpSpreadMod;
    else if (humanoid.Run.Active())
        spread = m_UseRaySpread.RunSpreadMod;
    else if (humanoid.Crouch.Active())
        spread = m_UseRaySpread.CrouchSpreadMod;
    else if (humanoid.Prone.Active())
        spread = m_UseRaySpread.ProneSpreadMod;
    else if (humanoid.Walk.Active())
        spread = m_UseRaySpread.WalkSpreadMod;
    // Aiming multiplies the result instead of replacing it: a crouch factor of 0.8 and an aim
    // factor of 0.5 give 0.4.
    if (humanoid.Aim.Active()) spread *= m_UseRaySpread.AimSpreadMod;
    return spread;
}

void EquipmentHandler::GenerateItemUseRays(const Humanoid* humanoid, const platform::Transform& anchor,
                                           int raysAmount, float equipmentSpreadMod,
                                           std::vector<UseRay>& rays) const {
    // Without a humanoid only the equipment's own factor counts. A run factor of 1.5 and an
    // equipment factor of 2 draw each angle from -3 to 3.
    const float spread = (humanoid ? SpreadOf(*humanoid) : 1.f) * equipmentSpreadMod;
    const platform::Vector3 scale = anchor.lossyScale();
    platform::Random& random = platform::Random::Shared();
    // A negative amount gives no rays instead of wrapping round to a huge size.
    rays.resize(static_cast<size_t>(std::max(raysAmount, 0)));
    for (UseRay& ray : rays) {
        const float x = random.Range(-spread, spread);
        const float y = random.Range(-spread, spread);
        // The two random angles are scaled and turned into the anchor's frame, so the world-space
        // rotation below tilts the ray relative to where the anchor faces.
        const platform::Vector3 angles = anchor.TransformDirection(platform::Vector3(x, y, 0) * scale);
        const platform::Vector3 direction = platform::math::Euler(angles) * anchor.forward();
        ray.Origin = anchor.position();
        ray.Direction = platform::math::SafeNormalize(direction);
    }
}

// Every check comes before the first change, so a refused aim leaves the speed and the item
// untouched.
bool EquipmentHandler::TryStartAim() {
    Equipment::EquipmentItem* item = m_AttachedEquipmentItem.get();
    Varnholt::Player* player = Player();
    if (!item || m_NextTimeCanUseItem > Now()) return false;
    const EquipmentItemInfo::AimingInfo& aiming = item->EInfo().Aiming;
    // With no player there is no grounded state to test, and this check is passed.
    if (!aiming.AimWhileAirborne && player && !player->IsGrounded.Val()) return false;
    if (!aiming.Enabled || !item->CanAim()) return false;
    SetCharacterMovementSpeed(aiming.AimMovementSpeedMod);
    item->OnAimStart();
    return true;
}

// A multiplier of 1 brings back the item's own movement factor, not necessarily full speed.
void EquipmentHandler::OnAimStop() {
    SetCharacterMovementSpeed(1);
    if (m_AttachedEquipmentItem) m_AttachedEquipmentItem->OnAimStop();
}

bool EquipmentHandler::TryStartReload() {
    return m_AttachedEquipmentItem && m_AttachedEquipmentItem->TryStartReload();
}

bool EquipmentHandler::IsDoneReloading() {
    return m_AttachedEquipmentItem && m_AttachedEquipmentItem->IsDoneReloading();
}

void EquipmentHandler::OnReloadStop() {
    // Camera forces still queued would shake the view after the reload has ended; queued sounds
    // are left to play.
    ClearDelayedCamForces();
    if (m_AttachedEquipmentItem) m_AttachedEquipmentItem->OnReloadStop();
}

// Acts only on leaving the ground: it ends an aim that TryStartAim would refuse in the air.
// Landing does not resume it.
void EquipmentHandler::OnGroundedChange(bool grounded) {
    Varnholt::Player* player = Player();
    if (!m_AttachedEquipmentItem || grounded || !player) return;
    if (!m_AttachedEquipmentItem->EInfo().Aiming.AimWhileAirborne) player->Aim.ForceStop();
}

// Any link from player to camera to its physics may be absent; then nothing is cleared.
void EquipmentHandler::ClearDelayedCamForces() {
    Varnholt::Player* player = Player();
    PlayerCamera* camera = player ? player->Camera().get() : nullptr;
    if (CameraPhysicsHandler* physics = camera ? camera->Physics() : nullptr) physics->ClearQueuedCamForces();
}

void EquipmentHandler::Update() {
    PlayDueSounds();
    EndUseSeriesIfIdle();
}

void EquipmentHandler::PlayDueSounds() {
    // One pass that keeps the order of what is still waiting.
    const float now = Now();
    // The test also plays the sound. That works because remove_if tests each entry exactly once.
    // At time 2, entries due at 1.2, 3 and 1.5 leave only the one due at 3.
    auto waiting = std::remove_if(m_QueuedSounds.begin(), m_QueuedSounds.end(), [&](const QueuedSound& queued) {
        if (queued.PlayTime > now) return false;
        queued.Sound->Sound
            .Play(ItemSelection::Method::RandomExcludeLast, m_AudioSource.get(), 1);
        return true;
    });
    // Despite its name, the iterator marks the end of the waiting entries; everything from there
    // on has been played.
    m_QueuedSounds.erase(waiting, m_QueuedSounds.end());
}

// Closes the series once no use has followed for twice the item's time between uses, capped by the
// constant above.
void EquipmentHandler::EndUseSeriesIfIdle() {
    Varnholt::Player* player = Player();
    Equipment::EquipmentItem* item = m_AttachedEquipmentItem.get();
    if (!player || !item || !UsingItem.Active()) return;
    // An interval of 0.1 allows a gap of 0.2. An interval of 0.5 would allow 1 but is cut to 0.3,
    // so such an item starts a new series with each use.
    const float gap = std::clamp(item->GetTimeBetweenUses() * 2, 0.f, kMaxUseSeriesGap);
    if (!(Now() > player->UseItem.LastExecutionTime() + gap)) return;
    UsingItem.ForceStop();
    item->OnUseEnd();
    m_ContinuouslyUsedTimes = 0;
}

void EquipmentHandler::PlaySound(SoundPlayer& sound, float volume, ItemSelection::Method method) {
    sound.Play(method, m_AudioSource.get(), volume);
}

// Same as PlaySound but on the second source, which keeps these sounds apart from the ordinary
// ones.
void EquipmentHandler::PlayPersistentAudio(SoundPlayer& sound, float volume, ItemSelection::Method method) {
    sound.Play(method, m_PersistentAudioSource.get(), volume);
}

void EquipmentHandler::PlayPersistentAudio(const std::shared_ptr<platform::AudioClip>& clip, float volume) {
    if (m_PersistentAudioSource && clip) m_PersistentAudioSource->PlayOneShot(clip, volume);
}

// Stores the address, not a copy: the sound must stay alive and in place until it has played or
// the queue is cleared. Even a delay of 0 waits for the next pass of Update.
void EquipmentHandler::PlayDelayedSound(DelayedSound& sound) {
    m_QueuedSounds.push_back({&sound, Now() + sound.Delay});
}

void EquipmentHandler::PlayDelayedSounds(std::vector<DelayedSound>& sounds) {
    // The loop must go by reference, or the queue would point at a temporary copy.
    for (DelayedSound& sound : sounds) PlayDelayedSound(sound);
}

// Applies one change to the attached item's animator and then to the arms' animator, so that both
// move together. Either may be missing. Bare hands count only when they are attached.
template <class Setter>
void EquipmentHandler::ForEachAnimator(const Setter& set) {
    Equipment::EquipmentItem* item = m_AttachedEquipmentItem.get();
    if (platform::Animator* animator = item ? item->Animator() : nullptr) set(*animator);
    if (platform::Animator* arms = m_FPArmsHandler ? m_FPArmsHandler->Animator() : nullptr) set(*arms);
}

void EquipmentHandler::Animator_SetTrigger(const std::string& name) {
    ForEachAnimator([&](platform::Animator& a) { a.SetTrigger(name); });
}
// The overloads with an integer first argument identify the parameter by its hash instead of its
// name, and reach the same animators.
void EquipmentHandler::Animator_SetTrigger(int hash) {
    ForEachAnimator([&](platform::Animator& a) { a.SetTrigger(hash); });
}
void EquipmentHandler::Animator_SetBool(const std::string& name, bool value) {
    ForEachAnimator([&](platform::Animator& a) { a.SetBool(name, value); });
}
void EquipmentHandler::Animator_SetBool(int hash, bool value) {
    ForEachAnimator([&](platform::Animator& a) { a.SetBool(hash, value); });
}
void EquipmentHandler::Animator_SetInteger(const std::string& name, int value) {
    ForEachAnimator([&](platform::Animator& a) { a.SetInteger(name, value); });
}
void EquipmentHandler::Animator_SetInteger(int hash, int value) {
    ForEachAnimator([&](platform::Animator& a) { a.SetInteger(hash, value); });
}
void EquipmentHandler::Animator_SetFloat(const std::string& name, float value) {
    ForEachAnimator([&](platform::Animator& a) { a.SetFloat(name, value); });
}
void EquipmentHandler::Animator_SetFloat(int hash, float value) {
    ForEachAnimator([&](platform::Animator& a) { a.SetFloat(hash, value); });
}

}  // namespace Varnholt::Equipment
