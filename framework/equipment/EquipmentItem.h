#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/Message.h"
#include "framework/actor/PlayerComponent.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/equipment/EquipmentModelHandler.h"
#include "framework/equipment/EquipmentPhysicsInfo.h"
#include "framework/equipment/UseRay.h"
#include "platform/anim/Animator.h"
#include "platform/data/AssetRef.h"

namespace Varnholt::Items {
class Item;
}

namespace Varnholt::Equipment {

class EquipmentHandler;

// The base of every piece of equipment the player can hold. Each lives as an inactive child of an
// equipment handler and is shown while attached; the handler routes use, aim and reload to it.
// Items never drive an animator themselves: they go through the handler, which keeps the item's
// model and the arms in step.
class EquipmentItem : public PlayerComponent {
    HM_COMPONENT(EquipmentItem)

public:
    struct GeneralInfo {
        // The name of the item definition this equipment stands for.
        std::string CorrespondingItem;
        platform::Asset<EquipmentItemInfo> EquipmentInfo;
        // The item's own animator; may be empty.
        platform::Ref<platform::Animator> Animator;
        EquipmentModelHandler EquipmentModel;
        // How the item moves in the hands; none: it is held still.
        platform::Asset<Equipment::EquipmentPhysicsInfo> EquipmentPhysicsInfo;
        void Reflect(platform::FieldVisitor& v);
    };

    // What the item's parts (sounds, effects, the heads-up display) hear of it.
    struct GeneralEvents {
        Message<bool> OnEquipped;  // true on equip, false on unequip
        Message<bool> OnReload;    // true when a reload starts, false when it stops
        Message<bool> OnAim;       // true when aiming starts, false when it stops
        Message<> OnUse;
        Message<> OnChangeUseMode;
    };

    EquipmentItem();

    void Reflect(platform::FieldVisitor& v) override;

    EquipmentHandler* EHandler() const { return m_EHandler; }
    // The info asset, or a default one when none is authored, so callers never check for none.
    EquipmentItemInfo& EInfo() const;
    platform::Animator* Animator() const { return m_GeneralInfo.Animator.get(); }
    EquipmentModelHandler& EModel() { return m_GeneralInfo.EquipmentModel; }
    const std::string& CorrespondingItemName() const { return m_GeneralInfo.CorrespondingItem; }
    GeneralEvents& Events() { return m_GeneralEvents; }
    const Equipment::EquipmentPhysicsInfo* PhysicsInfo() const { return m_GeneralInfo.EquipmentPhysicsInfo.get(); }

    virtual void Initialize(EquipmentHandler* handler);
    // The parts next to the item (recoil, effects); after Initialize, when the item knows its data.
    void InitializeParts();
    virtual void Equip(const std::shared_ptr<Items::Item>& item);
    virtual void Unequip();
    virtual bool TryUseOnce(const std::vector<UseRay>& itemUseRays, int useType);
    virtual bool TryUseContinuously(const std::vector<UseRay>& itemUseRays, int useType);
    virtual void OnUseStart() {}
    virtual void OnUseEnd() {}
    virtual bool TryChangeUseMode() { return false; }
    virtual float GetUseRaySpreadMod() { return 1; }
    virtual float GetTimeBetweenUses() { return m_UseThreshold; }
    virtual bool CanBeUsed() { return true; }
    virtual int GetUseRaysAmount() { return 1; }
    virtual bool TryStartReload() { return false; }
    virtual bool IsDoneReloading() { return false; }
    virtual void OnReloadStop() {}
    virtual bool CanAim();
    virtual void OnAimStart();
    virtual void OnAimStop();

protected:
    // The skin the item carries and the materials' field of view, on every equip.
    void UpdateModel(const std::shared_ptr<Items::Item>& item);

    const int m_IdleIndexHash;
    const int m_EquipSpeedHash;
    const int m_EquipHash;
    const int m_UnequipHash;
    const int m_UnequipSpeedHash;

    GeneralInfo m_GeneralInfo;
    GeneralEvents m_GeneralEvents;
    float m_UseThreshold = 0.1f;
    float m_NextTimeCanUse = 0;
    float m_NextTimeCanAim = 0;

private:
    EquipmentHandler* m_EHandler = nullptr;  // the handler's child: it cannot outlive the handler
};

}  // namespace Varnholt::Equipment
