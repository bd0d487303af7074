#pragma once
#include <memory>
#include <vector>

#include "framework/actor/PlayerComponent.h"
#include "framework/equipment/EquipmentHandler.h"

namespace platform {
class Camera;
class Collider;
}  // namespace platform

namespace Varnholt::Equipment {

// Decides what the player holds and when a use, aim or reload reaches the equipment: it answers the
// player's equipment attempts and activities and runs the holster-and-draw sequence.
class PlayerEquipmentController : public PlayerComponent {
    HM_COMPONENT(PlayerEquipmentController)

public:
    // A press within this long of the last successful use does not start an automatic reload.
    static constexpr float kAutoReloadDelay = 0.35f;

    void Reflect(platform::FieldVisitor& v) override;
    void OnEntityStart() override;
    void Update() override;

    EquipmentHandler* ActiveEHandler() const { return m_ActiveEHandler.get(); }

    void Equip(const std::shared_ptr<Items::Item>& item);
    void ChangeItem(const std::shared_ptr<Items::Item>& item, bool instantly);
    bool CanUseItem(EquipmentItem* eItem);
    bool ContainsEquipmentItem(const Items::Item& item) const;
    // Items the holster accepts that no handler can show; logged once at the entity's start.
    std::vector<std::string> MissingEquipment();

private:
    bool TryChangeItem(const std::shared_ptr<Items::Item>& item, bool instantly);
    bool TrySwapItems(const std::shared_ptr<Items::Item>& item);
    bool TryDestroyHeldItem();
    void OnDeath();
    bool TryUse(bool continuously, int useIndex);
    bool TryStartAim();
    void OnAimStop();
    bool OnReloadStart();
    void OnReloadStop();
    bool TryChangeUseMode();
    void OnChanged_ObjectInProximity(const platform::Ref<platform::Collider>& collider);
    void OnGroundedChange(bool grounded);
    void ReportMissingEquipment();
    EquipmentHandler* HandlerFor(const Items::Item& item) const;

    platform::Ref<platform::Camera> m_FPCamera;
    bool m_AimWhileReloading = false;
    bool m_ReloadWhileProne = false;
    bool m_AutoReloadOnEmpty = true;
    std::vector<platform::Ref<EquipmentHandler>> m_EquipmentHandlers;
    platform::Ref<EquipmentHandler> m_ActiveEHandler;
    float m_NextTimeCanAutoReload = 0;
    float m_NextTimeToEquip = 0;
    bool m_WaitingToEquip = false;
};

}  // namespace Varnholt::Equipment
