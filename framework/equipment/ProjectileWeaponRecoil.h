#pragma once
#include <limits>
#include <vector>

#include "framework/equipment/IEquipmentComponent.h"
#include "framework/equipment/ProjectileWeaponRecoilInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"

namespace Varnholt {
class PlayerCamera;
class Player;
}  // namespace Varnholt

namespace Varnholt::Equipment {

class EquipmentPhysicsHandler;
class ProjectileWeapon;

// Kicks the held model and the camera on every shot, drags the view along the authored pattern
// while a series lasts, and afterwards pulls the view back by what the player did not compensate.
class ProjectileWeaponRecoil : public platform::Component, public IEquipmentComponent {
    HM_COMPONENT(ProjectileWeaponRecoil)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    void Initialize(EquipmentItem& item) override;
    void OnSelected() override;

    void AddImpulseRecoil(const std::vector<platform::Vector3>& points);
    void AddDryFireForce();
    void ChangeFireModeForce();
    void StartRecoil();
    void StopRecoil();
    // Shrinks each axis by `amount` of itself; an axis that would change sign stops at zero.
    static void RemoveRecoil(platform::Vector2& recoil, float amount);
    void ApplyModelRecoilForce(const RecoilForce& force, float forceMultiplier);
    void ApplyCamRecoilForce(const RecoilForce& force, float forceMultiplier);

    const platform::Vector2& RecoilToAdd() const { return m_RecoilToAdd; }
    bool AdditiveRecoilActive() const { return m_AdditiveRecoilActive; }
    bool RecoilControlActive() const { return m_RecoilControlActive; }
    void SetRecoilInfo(platform::Asset<ProjectileWeaponRecoilInfo> info) { m_RecoilInfo = std::move(info); }

private:
    const ProjectileWeaponRecoilInfo& Info() const;
    bool Aiming();
    PlayerCamera* Camera();
    EquipmentPhysicsHandler* ModelPhysics();
    void StepPattern(const ProjectileWeaponRecoilInfo::CameraRecoilModule& camera, PlayerCamera& view, float dt);
    void StepPullBack(const ProjectileWeaponRecoilInfo::CameraRecoilModule& camera, PlayerCamera& view, float dt);
    void BeginPullBack();
    void StopListening();

    platform::Asset<ProjectileWeaponRecoilInfo> m_RecoilInfo;
    ProjectileWeapon* m_Weapon = nullptr;  // on the same object: it cannot outlive this
    bool m_AdditiveRecoilActive = false;
    bool m_RecoilControlActive = false;
    float m_RecoilStartTime = 0;
    platform::Vector2 m_RecoilToAdd{0};
    platform::Vector2 m_RecoilToAddStart{0};
    float m_RecoilFrameRemove = 0;
    // When the pull-back begins after a series; NaN while none is waiting.
    float m_PullBackStartTime = std::numeric_limits<float>::quiet_NaN();
    bool m_Listening = false;
};

}  // namespace Varnholt::Equipment
