#pragma once
#include <memory>

#include "framework/equipment/MeleeWeapon.h"
#include "framework/equipment/UnarmedInfo.h"

namespace Varnholt::Equipment {

// Bare hands: what the player holds when nothing is attached; it stands for no item definition.
// The arms are normally down: the first press raises them, later presses punch, and they drop
// again after a while without use.
class Unarmed : public MeleeWeapon {
    HM_COMPONENT(Unarmed)

public:
    Unarmed();

    void Reflect(platform::FieldVisitor& v) override;

    void Initialize(EquipmentHandler* handler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    void Unequip() override;
    bool TryUseOnce(const std::vector<UseRay>& itemUseRays, int useType) override;

    virtual void OnStartFalling(bool isGrounded);
    virtual void OnStartRunning();
    virtual void OnStopRunning();
    virtual void OnStartJumping();
    void Update() override;

    bool ArmsAreVisible() const { return m_ArmsAreVisible; }

private:
    UnarmedInfo::UnarmedSettingsInfo& Settings();
    void ChangeArmsVisibility(bool show);
    void ListenToMovement(bool listen);
    void BlockForFirstCooldown();

    const int m_HideHash;
    const int m_AirborneHash;
    const int m_RunSpeedHash;
    const int m_ArmsAreVisibleHash;
    const int m_JumpingHash;
    const int m_FallingHash;
    const int m_RunningHash;
    UnarmedInfo* m_U = nullptr;  // none when the info is a plain melee info: m_DefaultSettings
    UnarmedInfo::UnarmedSettingsInfo m_DefaultSettings;
    float m_NextTimeToHideArms = 1;
    bool m_ArmsAreVisible = false;
    bool m_Listening = false;
};

}  // namespace Varnholt::Equipment
