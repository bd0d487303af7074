/*
 * Runs one healing as a timed routine tied to the item being drawn. Equip marks the use as
 * running, starts the animation and launches C_Heal, which starts the sounds and camera forces,
 * waits, changes the health, waits out the rest and force-stops the player's Healing activity.
 * HealsManager listens for that stop and draws the previous item. Unequip and OnDisable both go
 * through StopHealing, which resets the flag and the routine handle together.
 */
#include "framework/equipment/HealingItem.h"

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/DamageInfo.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<HealingItem>().done();

const HealingItemInfo::HealingSettingsInfo& FallbackSettings() {
    static const HealingItemInfo::HealingSettingsInfo fallback;
    return fallback;
}
}  // namespace

HealingItem::HealingItem()
    : m_UseHash(platform::Animator::StringToHash("Use")),
      m_UseSpeedHash(platform::Animator::StringToHash("Use Speed")) {}

void HealingItem::Reflect(platform::FieldVisitor& v) {
    EquipmentItem::Reflect(v);
    Field(v, "m_IsHealing", m_IsHealing, platform::FieldKind::RunTime);
}

const HealingItemInfo::HealingSettingsInfo& HealingItem::Settings() const {
    return m_H ? m_H->HealingSettings : FallbackSettings();
}

void HealingItem::Initialize(EquipmentHandler* handler) {
    EquipmentItem::Initialize(handler);
    m_H = dynamic_cast<HealingItemInfo*>(&EInfo());
    if (!m_H) platform::Log::Warning("The healing item '" + gameObject().name() + "' has no healing info");
}

void HealingItem::Equip(const std::shared_ptr<Items::Item>& item) {
    // Drawing the item again in mid-use must not start a second routine and heal twice.
    if (m_IsHealing) return;
    m_IsHealing = true;
    if (EquipmentHandler* handler = EHandler()) {
        handler->Animator_SetFloat(m_UseSpeedHash, Settings().HealAnimSpeed);
        handler->Animator_SetTrigger(m_UseHash);
    }
    UpdateModel(item);
    m_GeneralEvents.OnEquipped.Send(true);
    m_HealRoutine = StartRoutine(C_Heal());
}

void HealingItem::Unequip() {
    // Put away before the end (the player was hurt into another item, say): the use is over, and
    // a later healing must start afresh rather than be ignored as still running.
    StopHealing();
    m_GeneralEvents.OnEquipped.Send(false);
}

void HealingItem::OnDisable() {
    StopHealing();
}

void HealingItem::StopHealing() {
    if (m_HealRoutine) StopRoutine(m_HealRoutine);
    m_HealRoutine = {};
    m_IsHealing = false;
}

platform::Routine HealingItem::C_Heal() {
    // Held across the waits below, so it has to refer to something lasting: the info asset or the
    // static fallback.
    const HealingItemInfo::HealingSettingsInfo& settings = Settings();
    // A speed of 0 would never heal: treat it as the authored default.
    const float speed = settings.HealAnimSpeed > 0 ? settings.HealAnimSpeed : 1;
    // With a delay of 1, speed 2 heals at 0.5 seconds and then waits another 0.5; speed 0.5 heals
    // at 2 seconds, and the rest of -1 is skipped.
    const float first = settings.UpdateHealthDelay / speed;
    const float rest = settings.UpdateHealthDelay - first;
    Varnholt::Player* player = Player();
    PlayerCamera* camera = player ? player->Camera().get() : nullptr;
    if (CameraPhysicsHandler* physics = camera ? camera->Physics() : nullptr)
        physics->PlayDelayedCameraForces(settings.HealingCameraForces);
    if (EquipmentHandler* handler = EHandler()) {
        if (m_H) handler->PlayDelayedSounds(m_H->HealingSettings.HealingAudio);
        handler->Animator_SetTrigger(m_UseHash);
    }
    co_await platform::WaitForSeconds{first};
    m_GeneralEvents.OnUse.Send();
    const float amount = platform::Random::Shared().Range(settings.HealAmount.x, settings.HealAmount.y);
    // A positive amount gives health back; Gun passes its damage as a negative one.
    if (player) player->ChangeHealth.Try(DamageInfo(amount, nullptr, nullptr));
    if (rest > 0) co_await platform::WaitForSeconds{rest};
    // Cleared before ForceStop, since that stop can draw another item and so reach Unequip, which
    // would otherwise try to stop this routine from inside itself.
    m_HealRoutine = {};
    m_IsHealing = false;
    if (player) player->Healing.ForceStop();
}

}  // namespace Varnholt::Equipment
