/*
 * Shows a gun's ammunition on its model. Initialize finds the weapon and clones a cartridge under
 * each transform; OnSelected then subscribes to ammunition and reload events, and OnDisable
 * unsubscribes. A falling count changes one cartridge's state, and reaching zero schedules the
 * moving parts' offset, which LateUpdate applies every frame until a reload starts. The reload
 * start puts the parts back and sets the time at which Update shows the cartridges loaded.
 */
#include "framework/equipment/WeaponCorrector.h"

#include <algorithm>

#include "framework/actor/Player.h"
#include "framework/equipment/CartridgeObject.h"
#include "framework/equipment/ProjectileWeapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<WeaponCorrector>().done();
}

void WeaponCorrector::MovingPart::Reflect(platform::FieldVisitor& v) {
    Field(v, "MovingPartTransform", MovingPartTransform);
    Field(v, "EmptyPosition", EmptyPosition);
    Field(v, "EmptyRotation", EmptyRotation);
}

void WeaponCorrector::MovingPartsCorrector::Reflect(platform::FieldVisitor& v) {
    Field(v, "MoveDelay", MoveDelay);
    Field(v, "MovingParts", MovingParts);
}

void WeaponCorrector::CartridgeCorrector::Reflect(platform::FieldVisitor& v) {
    Field(v, "Cartridge", Cartridge);
    Field(v, "CartridgeTransforms", CartridgeTransforms);
    Field(v, "ReloadReverseOrderUpdate", ReloadReverseOrderUpdate);
    Field(v, "ReloadUpdateDelay", ReloadUpdateDelay);
}

void WeaponCorrector::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_MovingPartsCorrector", m_MovingPartsCorrector);
    Field(v, "m_CartridgeCorrector", m_CartridgeCorrector);
}

void WeaponCorrector::Initialize(EquipmentItem& item) {
    // Null for an item that is not a ProjectileWeapon; OnSelected then never subscribes, and no
    // ammunition event reaches this component.
    m_Weapon = dynamic_cast<ProjectileWeapon*>(&item);
    // One entry per moving part, matched by index.
    m_HeldPoses.assign(m_MovingPartsCorrector.MovingParts.size(), HeldPose{});
    CartridgeObject* cartridge = m_CartridgeCorrector.Cartridge.get();
    if (!cartridge) return;
    for (const auto& at : m_CartridgeCorrector.CartridgeTransforms) {
        platform::Transform* place = at.get();
        // A missing transform leaves no gap: with the second of three missing, the third one's
        // cartridge gets index 1.
        if (!place) continue;
        platform::GameObject* made = platform::ObjectCloner::Clone(cartridge->gameObject(), &place->gameObject());
        // Position zero and the identity rotation seat the clone exactly on its transform,
        // whatever local pose the template had.
        made->transform().SetLocalPosition(platform::Vector3(0));
        made->transform().SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
        made->SetActive(true);
        m_CartridgeCorrector.Cartridges.push_back(made->GetComponent<CartridgeObject>());
    }
}

void WeaponCorrector::OnSelected() {
    if (!m_Weapon || m_Listening) return;
    m_Weapon->CurrentAmmoInfo.AddChangeListener({this, &WeaponCorrector::OnAmmoChanged});
    m_Weapon->Events().OnReload.AddListener({this, &WeaponCorrector::OnReload});
    m_Listening = true;
    if (CartridgeObject* cartridge = m_CartridgeCorrector.Cartridge.get())
        cartridge->SetFOV(m_Weapon->EModel().TargetFOV());
}

void WeaponCorrector::OnDisable() {
    // m_Listening is set only where m_Weapon is known to exist, so the weapon needs no null check
    // below.
    if (!m_Listening) return;
    m_Listening = false;
    m_Weapon->CurrentAmmoInfo.RemoveChangeListener({this, &WeaponCorrector::OnAmmoChanged});
    m_Weapon->Events().OnReload.RemoveListener({this, &WeaponCorrector::OnReload});
}

bool WeaponCorrector::Reloading() const {
    Varnholt::Player* player = m_Weapon ? m_Weapon->Player() : nullptr;
    return player && player->Reload.Active();
}

void WeaponCorrector::OnAmmoChanged(const GunAmmoInfo& info) {
    if (!m_Weapon || Reloading()) return;
    // Only a drop counts as rounds spent; a rise or an unchanged count is ignored.
    if (info.CurrentInMagazine >= m_Weapon->CurrentAmmoInfo.PrevVal().CurrentInMagazine) return;
    std::vector<CartridgeObject*>& cartridges = m_CartridgeCorrector.Cartridges;
    // The new count is the index of the round just spent: going from 5 to 4 changes cartridge 4.
    // The range check covers magazines that hold more rounds than there are cartridges on the
    // model.
    const int index = info.CurrentInMagazine;
    if (index >= 0 && index < static_cast<int>(cartridges.size()) && cartridges[index])
        cartridges[index]->ChangeState(false);
    if (info.CurrentInMagazine == 0) {
        // The flag stays set until a reload starts, so the offset is applied every frame from
        // MoveDelay seconds after the last round.
        m_UpdateMovingParts = true;
        m_CanUpdateMovingPartsTime = platform::Time::time() + m_MovingPartsCorrector.MoveDelay;
    }
}

void WeaponCorrector::OnReload(bool started) {
    if (!started || !m_Weapon) return;
    // Cleared first, or LateUpdate would put the offset back on the parts restored below.
    m_UpdateMovingParts = false;
    // Parts no clip moves go back to where they were before the weapon ran empty.
    for (size_t i = 0; i < m_HeldPoses.size(); ++i) {
        HeldPose& held = m_HeldPoses[i];
        platform::Transform* t = m_MovingPartsCorrector.MovingParts[i].MovingPartTransform.get();
        // Exact equality means nothing has moved the part since the offset was written. Position
        // and rotation are tested apart, as a clip may drive only one of them.
        if (t && held.written && t->localPosition() == held.writtenPosition) t->SetLocalPosition(held.basePosition);
        if (t && held.written && t->localEulerAngles() == held.writtenEuler) t->SetLocalEulerAngles(held.baseEuler);
        held.written = false;
    }
    const GunAmmoInfo& ammo = m_Weapon->CurrentAmmoInfo.Val();
    // The inner max keeps the clamp's bounds in order when the magazine size is 0. With 30 stored,
    // a magazine of 6 and none loaded, k is 6 - 0 + 1 = 7.
    const int k = std::clamp(ammo.CurrentInStorage, 1, std::max(1, m_Weapon->MagazineSize())) -
                  ammo.CurrentInMagazine + 1;
    // Limits k to the cartridges that exist, so 7 becomes 6 on a model with six; ShowLoaded
    // indexes without a check and relies on this.
    m_CartridgesToShow = std::clamp(k, 0, static_cast<int>(m_CartridgeCorrector.Cartridges.size()));
    m_CartridgeUpdateTime = platform::Time::time() + m_CartridgeCorrector.ReloadUpdateDelay;
}

void WeaponCorrector::ShowLoaded(int count) {
    for (int i = 0; i < count; ++i)
        if (CartridgeObject* cartridge = m_CartridgeCorrector.Cartridges[i]) cartridge->ChangeState(true);
}

void WeaponCorrector::Update() {
    if (m_CartridgeUpdateTime >= 0 && platform::Time::time() >= m_CartridgeUpdateTime) {
        // Disarmed before showing, so each reload start updates the cartridges once.
        m_CartridgeUpdateTime = -1;
        ShowLoaded(m_CartridgesToShow);
    }
}

void WeaponCorrector::LateUpdate() {
    if (m_UpdateMovingParts && platform::Time::time() >= m_CanUpdateMovingPartsTime) UpdateMovingParts();
}

// The animation rewrites the pose every frame, so the offset is added again after it; a part the
// animation leaves alone keeps the pose it had before the offset, else it would drift every frame.
void WeaponCorrector::UpdateMovingParts() {
    // The poses are sized in Initialize; if the part list has changed length since, indexing by it
    // would run out of range.
    if (m_HeldPoses.size() != m_MovingPartsCorrector.MovingParts.size()) return;
    for (size_t i = 0; i < m_HeldPoses.size(); ++i) {
        const MovingPart& part = m_MovingPartsCorrector.MovingParts[i];
        platform::Transform* t = part.MovingPartTransform.get();
        if (!t) continue;
        HeldPose& held = m_HeldPoses[i];
        // A part left at the written value keeps its old base: from base 0 with offset 2 it is
        // written as 2, and next frame as 2 again, not 4.
        if (!held.written || t->localPosition() != held.writtenPosition) held.basePosition = t->localPosition();
        if (!held.written || t->localEulerAngles() != held.writtenEuler) held.baseEuler = t->localEulerAngles();
        if (part.EmptyPosition != platform::Vector3(0)) t->SetLocalPosition(held.basePosition + part.EmptyPosition);
        if (part.EmptyRotation != platform::Vector3(0)) t->SetLocalEulerAngles(held.baseEuler + part.EmptyRotation);
        // Read back rather than computed, because a rotation may return as different but
        // equivalent angles, and the next exact comparison would then take it for animation.
        held.writtenPosition = t->localPosition();
        held.writtenEuler = t->localEulerAngles();
        held.written = true;
    }
}

}  // namespace Varnholt::Equipment
