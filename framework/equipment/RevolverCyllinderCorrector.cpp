#include "framework/equipment/RevolverCyllinderCorrector.h"

#include <algorithm>

#include "framework/equipment/ProjectileWeapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<RevolverCyllinderCorrector>().done();

platform::Transform* FindBelow(platform::Transform& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        platform::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (platform::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void RevolverCyllinderCorrector::CyllinderCorrector::Reflect(platform::FieldVisitor& v) {
    Field(v, "Cyllinder", Cyllinder);
    Field(v, "RotationAxis", RotationAxis);
    Field(v, "RotationDelay", RotationDelay);
    Field(v, "RotationSpeed", RotationSpeed);
    Field(v, "ReloadResetCyllinderDelay", ReloadResetCyllinderDelay);
}

void RevolverCyllinderCorrector::Reflect(platform::FieldVisitor& v) {
    WeaponCorrector::Reflect(v);
    Field(v, "m_CyllinderCorrector", m_CyllinderCorrector);
}

void RevolverCyllinderCorrector::Initialize(EquipmentItem& item) {
    WeaponCorrector::Initialize(item);
    Cylinder();
}

// The cylinder usually is a node of the gun's model, which authored data cannot point at, and which
// a rig from a model file only has once its nodes are built: looked for until found.
platform::Transform* RevolverCyllinderCorrector::Cylinder() {
    if (!m_CyllinderCorrector.Cyllinder) {
        m_CyllinderCorrector.Cyllinder = FindBelow(transform(), "Cylinder");
        m_RestRotationTaken = false;
    }
    platform::Transform* cylinder = m_CyllinderCorrector.Cyllinder.get();
    if (cylinder && !m_RestRotationTaken) {
        m_RestRotation = cylinder->localRotation();
        m_RestRotationTaken = true;
    }
    return cylinder;
}

void RevolverCyllinderCorrector::OnAmmoChanged(const GunAmmoInfo& info) {
    const bool shot = m_Weapon && !Reloading() &&
                      info.CurrentInMagazine < m_Weapon->CurrentAmmoInfo.PrevVal().CurrentInMagazine;
    WeaponCorrector::OnAmmoChanged(info);
    if (shot) m_TurnTime = platform::Time::time() + m_CyllinderCorrector.RotationDelay;
}

void RevolverCyllinderCorrector::OnReload(bool started) {
    WeaponCorrector::OnReload(started);
    if (!started) return;
    m_TurnTime = -1;  // a reload started meanwhile: the chamber does not come round
    m_ResetTime = platform::Time::time() + m_CyllinderCorrector.ReloadResetCyllinderDelay;
}

void RevolverCyllinderCorrector::Update() {
    WeaponCorrector::Update();
    const float now = platform::Time::time();
    if (m_TurnTime >= 0 && now >= m_TurnTime) {
        m_TurnTime = -1;
        m_NewCyllinderRot = m_CyllinderRot + m_CyllinderCorrector.RotationAxis;
    }
    if (m_ResetTime >= 0 && now >= m_ResetTime) {
        m_ResetTime = -1;
        m_CyllinderRot = m_NewCyllinderRot = platform::Vector3(0);
    }
}

void RevolverCyllinderCorrector::LateUpdate() {
    WeaponCorrector::LateUpdate();
    const float t = std::clamp(m_CyllinderCorrector.RotationSpeed * platform::Time::deltaTime(), 0.f, 1.f);
    m_CyllinderRot += (m_NewCyllinderRot - m_CyllinderRot) * t;
    // Set from the rest pose, not turned further: a turn added every frame spun the cylinder without end.
    if (platform::Transform* cylinder = Cylinder())
        cylinder->SetLocalRotation(m_RestRotation * platform::math::Euler(m_CyllinderRot));
}

}  // namespace Varnholt::Equipment
