/*
 * Turns an inventory item into a pickup in the world. The humanoid's DropItem attempt calls
 * TryDropItem, which checks everything, takes the item out of the inventory and hands it to C_Drop
 * to place and throw. C_Drop then starts a routine that waits in real time, rescues a pickup that
 * fell out of the world and reports its resting place. Death takes a separate path that only
 * clears slots.
 */
#include "framework/items/InventoryHumanoidControl.h"

#include <cmath>

#include "framework/actor/Humanoid.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemGameLink.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Prefab.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt::Items {

namespace {
const bool registered = platform::TypeRegistry::Add<InventoryHumanoidControl>().done();
// Drops of this category are still rescued, but their position is not reported to the game.
constexpr const char* kNoSaveCategory = "Melee Weapon";
}  // namespace

using platform::Vector3;

void InventoryHumanoidControl::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_WallsLayer", m_WallsLayer);
    Field(v, "m_DropItemsOnDeath", m_DropItemsOnDeath);
    Field(v, "m_DropOffset", m_DropOffset);
    Field(v, "m_CrouchHeightDropMod", m_CrouchHeightDropMod);
    Field(v, "m_DropAngularFactor", m_DropAngularFactor);
    Field(v, "m_DropSpeed", m_DropSpeed);
    Field(v, "m_DropSounds", m_DropSounds);
    Field(v, "m_GroundLayers", m_GroundLayers);
    Field(v, "m_MaxFallDepth", m_MaxFallDepth);
}

void InventoryHumanoidControl::OnEntityStart() {
    // The type is written with its namespace because the inherited Humanoid() function hides the
    // plain name inside this class.
    Varnholt::Humanoid* humanoid = Humanoid();
    if (!humanoid) return;
    m_Inventory = humanoid->GetComponent<Inventory>();
    humanoid->DropItem.SetTryer({this, &InventoryHumanoidControl::TryDropItem});
    humanoid->Death.AddListener({this, &InventoryHumanoidControl::OnEntityDeath});
    m_Listening = true;
}

void InventoryHumanoidControl::OnDestroy() {
    // Set only once the hooks are in place, so a component that never found its humanoid does not
    // clear a tryer it did not set.
    if (!m_Listening) return;
    if (Varnholt::Humanoid* humanoid = Humanoid()) {
        humanoid->DropItem.SetTryer({});
        humanoid->Death.RemoveListener({this, &InventoryHumanoidControl::OnEntityDeath});
    }
}

// Each refusal comes before RemoveItem, so a refused drop leaves the inventory as it was. The item
// is out of the inventory before the pickup exists, so it is never in both places.
bool InventoryHumanoidControl::TryDropItem(const std::shared_ptr<Item>& item) {
    if (!item) return false;
    const ItemInfo* definition = ItemDatabase::GetItemByName(item->Name());
    if (!definition || !definition->Pickup()) return false;

    Varnholt::Humanoid* humanoid = Humanoid();
    if (!humanoid || !m_Inventory) return false;
    const float now = platform::Time::time();
    // The attempt keeps its time only when it has listeners, so this drop's own time counts too.
    const float lastDrop = std::max(humanoid->DropItem.LastExecutionTime(), m_LastDropTime);
    // A last time of -1 means no drop yet, and then this cooldown does not apply. After a drop at
    // 12.00 s, a try at 12.05 s is refused and one at 12.20 s passes.
    if (m_LastDropTime >= 0 && now - lastDrop < kDropCooldown) return false;
    // An equip time of zero or less does not count as an equip; without that test, drops would be
    // refused during the first 0.1 s of game time.
    if (now - humanoid->EquipItem.LastExecutionTime() < kDropCooldown &&
        humanoid->EquipItem.LastExecutionTime() > 0)
        return false;
    if (!m_Inventory->RemoveItem(item)) return false;

    m_LastDropTime = now;
    const float heightDropMultiplier = humanoid->Crouch.Active() ? m_CrouchHeightDropMod : 1.f;
    C_Drop(item, heightDropMultiplier);
    return true;
}

void InventoryHumanoidControl::C_Drop(const std::shared_ptr<Item>& item, float heightDropMultiplier) {
    // Cleared first, so every early return below leaves LastDropped empty instead of showing the
    // previous drop.
    m_LastDropped = nullptr;
    const ItemInfo* definition = ItemDatabase::GetItemByName(item->Name());
    if (!definition || !definition->Pickup()) return;
    const platform::Transform& owner = Entity() ? Entity()->transform() : transform();

    // The owner's own forward: a wall right ahead turns the throw into a drop behind.
    const bool wallAhead =
        platform::Physics::Raycast(owner.position(), owner.forward(), m_DropOffset.z, m_WallsLayer);
    // Crouching scales only the height: an offset of 1.2 with the default factor 0.5 drops from
    // 0.6.
    const float height = m_DropOffset.y * heightDropMultiplier;
    Vector3 offset;
    platform::Quaternion rotation;
    if (wallAhead) {
        // The sideways offset is left out here and z is negative, which puts the pickup 0.2 m
        // behind the owner, away from the wall.
        offset = owner.TransformDirection({0, height, -kWallDropBack});
        rotation = platform::math::LookRotation(LookDirection());
    } else {
        offset = owner.TransformDirection({m_DropOffset.x, height, m_DropOffset.z});
        rotation = RandomRotation();
    }

    ItemGameLink& game = ItemGameLink::Current();
    // On true the drop ends without a pickup, although TryDropItem has already taken the item out
    // of the inventory.
    if (game.TakeDropWithoutPickup()) return;

    platform::GameObject* instance = definition->Pickup()->Instantiate(game.DroppedPickupsParent());
    if (!instance) return;
    instance->transform().SetPositionAndRotation(owner.position() + offset, rotation);

    if (auto* body = instance->GetComponent<platform::Rigidbody>()) {
        // Forces do not move a kinematic body, so it is made dynamic before the throw. Gravity is
        // switched on only for bodies that were kinematic; a dynamic one keeps its authored
        // setting.
        if (body->isKinematic()) body->SetUseGravity(true);
        body->SetIsKinematic(false);
        auto* ownCollider = Entity() ? Entity()->GetComponent<platform::Collider>() : nullptr;
        auto* pickupCollider = instance->GetComponentInChildren<platform::Collider>(true);
        // The pickup appears close to its owner; without this the two colliders could push each
        // other apart and spoil the throw.
        if (ownCollider && pickupCollider) platform::Physics::IgnoreCollision(*ownCollider, *pickupCollider);
        if (!wallAhead) {
            // Euler angles in degrees come out in [0, 360): a spin of random strength on each axis.
            body->AddTorque(platform::math::EulerAngles(RandomRotation()) * m_DropAngularFactor);
            // As a velocity change the throw ignores mass: light and heavy pickups leave at the
            // same speed.
            body->AddForce(LookDirection() * m_DropSpeed, platform::ForceMode::VelocityChange);
        }
    }
    m_DropSounds.Play2D(ItemSelection::Method::RandomExcludeLast, 1);
    if (auto* pickup = instance->GetComponent<ItemPickup>()) pickup->SetItem(item);
    m_LastDropped = instance;
    // The transform was set by code, so physics queries need this to find the pickup at its new
    // place.
    platform::Physics::SyncTransforms();
    StartRoutine(SaveNewPosition(definition, instance, owner.position()));
}

// Parameters are taken by value because the routine outlives the call that started it; references
// to that caller's locals would dangle. The Ref shows after the wait whether the pickup still
// exists.
platform::Routine InventoryHumanoidControl::SaveNewPosition(const ItemInfo* definition,
                                                            platform::Ref<platform::GameObject> instance,
                                                            Vector3 safePlace) {
    co_await platform::WaitForSecondsRealtime{kRestSeconds};
    if (!instance || !definition) co_return;
    // Fallen through the floor or off the edge of the map: not lost, but back where it was dropped.
    if (OutOfTheWorld(instance->transform().position(), safePlace)) PutBack(*instance, safePlace);
    // Comes after the rescue, so the position reported is the corrected one.
    if (definition->Category() != kNoSaveCategory)
        ItemGameLink::Current().SaveItemPositon(*definition, *instance);
}

bool InventoryHumanoidControl::OutOfTheWorld(const Vector3& position, const Vector3& droppedAt) const {
    // Tested first because comparisons with NaN are false, so a broken position would slip past
    // the depth test.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return true;
    // Dropped at a height of 3 with the default depth of 10, anything below -7 is out.
    if (position.y < droppedAt.y - m_MaxFallDepth) return true;
    // Looked for from a little above, so an item resting on the floor finds that floor.
    return !platform::Physics::Raycast(position + Vector3(0, 0.5f, 0), Vector3(0, -1, 0), m_MaxFallDepth,
                                       m_GroundLayers, platform::QueryTriggerInteraction::Ignore);
}

// Looks for ground from 1 m above the drop place. With the default depth the ray is 12 m long and
// so reaches 11 m below that place; if it finds nothing, the drop place itself is used.
void InventoryHumanoidControl::PutBack(platform::GameObject& pickup, const Vector3& safePlace) const {
    Vector3 place = safePlace;
    platform::RaycastHit ground;
    if (platform::Physics::Raycast(safePlace + Vector3(0, 1, 0), Vector3(0, -1, 0), ground,
                                   2 + m_MaxFallDepth, m_GroundLayers,
                                   platform::QueryTriggerInteraction::Ignore))
        place = ground.point;
    if (auto* body = pickup.GetComponent<platform::Rigidbody>()) {
        // Without this the pickup would keep the speed it gained while falling.
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    pickup.transform().SetPositionAndRotation(place, platform::Quaternion(1, 0, 0, 0));
    platform::Physics::SyncTransforms();
}

// Empties the slots of every listed container, attached ones included; no pickups are made.
void InventoryHumanoidControl::OnEntityDeath() {
    if (!m_DropItemsOnDeath || !m_Inventory) return;
    for (const auto& container : m_Inventory->Containers())
        for (const auto& slot : container->Slots()) slot->SetItem(nullptr, false);
}

platform::Quaternion InventoryHumanoidControl::RandomRotation() const {
    // Uniform over all rotations (Shoemake's method).
    platform::Random& random = platform::Random::Shared();
    // u1 has to lie within 0 to 1 for both roots to be real. It splits the unit length: 0.25 gives
    // a = 0.866 and b = 0.5, whose squares add up to 1.
    const float u1 = random.Value(), u2 = random.Value() * 6.2831853f, u3 = random.Value() * 6.2831853f;
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(
        platform::Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

Vector3 InventoryHumanoidControl::LookDirection() {
    const Vector3 look = Entity() ? Entity()->LookDirection.Val() : Vector3(0);
    // A vector shorter than about 0.001 has no usable direction, and normalising zero would give
    // NaN, so the forward axis stands in.
    if (glm::dot(look, look) > 1e-6f) return glm::normalize(look);
    return Entity() ? Entity()->transform().forward() : transform().forward();
}

}  // namespace Varnholt::Items
