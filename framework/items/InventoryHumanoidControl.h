#pragma once
#include <memory>

#include "framework/actor/HumanoidComponent.h"
#include "framework/actor/SoundPlayer.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/physics/LayerMask.h"

namespace platform {
class GameObject;
}

namespace Varnholt::Items {

class Inventory;
class Item;
class ItemInfo;

// Lets a humanoid drop an item of its inventory into the world as a pickup: thrown ahead, or let
// fall just behind when a wall is close ahead. 2.5 s later the game is told where a loot item came
// to rest; one that fell out of the world by then is put back where its owner stood. Also empties
// the inventory when the entity dies.
class InventoryHumanoidControl : public HumanoidComponent {
    HM_COMPONENT(InventoryHumanoidControl)

public:
    static constexpr float kDropCooldown = 0.1f;  // game seconds after a drop or an equip
    static constexpr float kRestSeconds = 2.5f;   // real seconds until a dropped item has come to rest
    static constexpr float kWallDropBack = 0.2f;  // metres behind the owner when a wall is ahead

    void Reflect(platform::FieldVisitor& v) override;
    void OnEntityStart() override;
    void OnDestroy() override;

    bool TryDropItem(const std::shared_ptr<Item>& item);
    // The drop itself; it completes at once.
    void C_Drop(const std::shared_ptr<Item>& item, float heightDropMultiplier);
    platform::Routine SaveNewPosition(const ItemInfo* definition,
                                      platform::Ref<platform::GameObject> instance,
                                      platform::Vector3 safePlace);
    void OnEntityDeath();

    // The pickup the last drop made; empty after a drop that made none.
    platform::GameObject* LastDropped() const { return m_LastDropped.get(); }
    // Whether a pickup at `position` has fallen out of the world: too far below where it was
    // dropped, or nothing under it to stand on.
    bool OutOfTheWorld(const platform::Vector3& position, const platform::Vector3& droppedAt) const;

private:
    platform::Quaternion RandomRotation() const;
    platform::Vector3 LookDirection();
    void PutBack(platform::GameObject& pickup, const platform::Vector3& safePlace) const;

    platform::LayerMask m_WallsLayer{platform::LayerMask::kNothing};
    bool m_DropItemsOnDeath = true;
    platform::Vector3 m_DropOffset{0, 0, 0.8f};
    float m_CrouchHeightDropMod = 0.5f;
    float m_DropAngularFactor = 150;
    float m_DropSpeed = 15;
    SoundPlayer m_DropSounds;
    // Where a dropped pickup may come to rest: the ground below it on these layers, no lower than
    // this many metres under the place it was dropped from.
    platform::LayerMask m_GroundLayers{platform::LayerMask::kDefaultRaycastLayers};
    float m_MaxFallDepth = 10;

    platform::Ref<Inventory> m_Inventory;
    platform::Ref<platform::GameObject> m_LastDropped;
    float m_LastDropTime = -1;
    bool m_Listening = false;
};

}  // namespace Varnholt::Items
