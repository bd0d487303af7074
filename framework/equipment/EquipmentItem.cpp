/*
 * Runs what held items have in common: equipping, unequipping and aiming. The handler hands itself
 * over in Initialize, and before that Equip and Unequip do nothing. Both take sounds, speeds and
 * camera forces from the info asset and pass them to the handler and the player's camera, then
 * tell the listeners. Use is left to derived items, since the base refuses both kinds.
 */
#include "framework/equipment/EquipmentItem.h"

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/IEquipmentComponent.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
// Initialised for its side effect, entering the type in the registry; nothing here reads the flag.
const bool registered = platform::TypeRegistry::Add<EquipmentItem>().done();

// Null when the player or the camera is missing, so callers test one pointer only.
CameraPhysicsHandler* CameraPhysics(Varnholt::Player* player) {
    PlayerCamera* camera = player ? player->Camera().get() : nullptr;
    return camera ? camera->Physics() : nullptr;
}
}  // namespace

// Hashed once per item, so later animator calls pass integers. The strings must match the
// parameter names in the animators.
EquipmentItem::EquipmentItem()
    : m_IdleIndexHash(platform::Animator::StringToHash("Idle Index")),
      m_EquipSpeedHash(platform::Animator::StringToHash("Equip Speed")),
      m_EquipHash(platform::Animator::StringToHash("Equip")),
      m_UnequipHash(platform::Animator::StringToHash("Unequip")),
      m_UnequipSpeedHash(platform::Animator::StringToHash("Unequip Speed")) {}

void EquipmentItem::GeneralInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "CorrespondingItem", CorrespondingItem);
    Field(v, "EquipmentInfo", EquipmentInfo);
    Field(v, "Animator", Animator);
    Field(v, "EquipmentModel", EquipmentModel);
    Field(v, "EquipmentPhysicsInfo", EquipmentPhysicsInfo);
}

void EquipmentItem::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_GeneralInfo", m_GeneralInfo);
    Field(v, "m_UseThreshold", m_UseThreshold);
    Field(v, "m_NextTimeCanUse", m_NextTimeCanUse, platform::FieldKind::RunTime);
    Field(v, "m_NextTimeCanAim", m_NextTimeCanAim, platform::FieldKind::RunTime);
}

// One default object serves all items without an asset, so a write through this reference would
// reach each of them.
EquipmentItemInfo& EquipmentItem::EInfo() const {
    static EquipmentItemInfo defaults;
    EquipmentItemInfo* info = m_GeneralInfo.EquipmentInfo.get();
    return info ? *info : defaults;
}

void EquipmentItem::Initialize(EquipmentHandler* handler) {
    m_EHandler = handler;
    m_GeneralInfo.EquipmentModel.SetOwner(gameObject());
}

// Looks on this object only, not on its children.
void EquipmentItem::InitializeParts() {
    std::vector<IEquipmentComponent*> parts;
    gameObject().GetComponents(parts);
    for (IEquipmentComponent* part : parts) part->Initialize(*this);
}

// With a null item the skin stays as it was, but the field of view is still set.
void EquipmentItem::UpdateModel(const std::shared_ptr<Items::Item>& item) {
    m_GeneralInfo.EquipmentModel.UpdateSkinIDProperty(item);
    m_GeneralInfo.EquipmentModel.UpdateMaterialsFov();
}

void EquipmentItem::Equip(const std::shared_ptr<Items::Item>& item) {
    if (!m_EHandler) return;
    EquipmentItemInfo& info = EInfo();
    m_EHandler->Animator_SetTrigger(m_EquipHash);
    // The unequip speed is set already here, so it is in place when Unequip fires its trigger.
    m_EHandler->Animator_SetFloat(m_UnequipSpeedHash, info.Unequipping.AnimationSpeed);
    m_EHandler->Animator_SetFloat(m_EquipSpeedHash, info.Equipping.AnimationSpeed);
    m_EHandler->PlayDelayedSounds(info.Equipping.Audio);
    if (CameraPhysicsHandler* camera = CameraPhysics(Player())) {
        camera->PlayDelayedCameraForces(info.Equipping.CameraForces);
        // Stays in force until another equip overwrites it; neither aiming nor Unequip touches it.
        camera->AimHeadbobMod = info.Aiming.AimCamHeadbobMod;
    }
    UpdateModel(item);
    std::vector<IEquipmentComponent*> parts;
    gameObject().GetComponents(parts);
    // Parts hear of the selection after the model is updated and before the OnEquipped listeners
    // do.
    for (IEquipmentComponent* part : parts) part->OnSelected();
    m_GeneralEvents.OnEquipped.Send(true);
}

// Of the sounds listed for unequipping just the first is played, at full volume, while the camera
// forces are passed on as a whole list.
void EquipmentItem::Unequip() {
    if (!m_EHandler) return;
    EquipmentItemInfo& info = EInfo();
    // The persistent source keeps sounding after the item's object is hidden.
    if (!info.Unequipping.Audio.empty())
        m_EHandler->PlayPersistentAudio(info.Unequipping.Audio.front().Sound, 1,
                                        ItemSelection::Method::RandomExcludeLast);
    if (CameraPhysicsHandler* camera = CameraPhysics(Player()))
        camera->PlayDelayedCameraForces(info.Unequipping.CameraForces);
    m_EHandler->Animator_SetTrigger(m_UnequipHash);
    m_GeneralEvents.OnEquipped.Send(false);
}

bool EquipmentItem::TryUseOnce(const std::vector<UseRay>&, int) { return false; }

bool EquipmentItem::TryUseContinuously(const std::vector<UseRay>&, int) { return false; }

// The comparison is strict: with an aim start at 10 s and a threshold of 0.5, aiming is possible
// again just after 10.5 s.
bool EquipmentItem::CanAim() { return m_NextTimeCanAim < platform::Time::time(); }

// The wait counts from the start of aiming, so a long aim may have used it up before it stops.
void EquipmentItem::OnAimStart() {
    if (m_EHandler) m_EHandler->Animator_SetInteger(m_IdleIndexHash, 0);
    m_NextTimeCanAim = platform::Time::time() + EInfo().Aiming.AimThreshold;
    m_GeneralEvents.OnAim.Send(true);
}

void EquipmentItem::OnAimStop() {
    if (m_EHandler) m_EHandler->Animator_SetInteger(m_IdleIndexHash, 1);
    m_GeneralEvents.OnAim.Send(false);
}

}  // namespace Varnholt::Equipment
