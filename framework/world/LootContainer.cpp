/*
 * Adds loot to a destructible object. Breaking goes straight to the base class, so pickups appear
 * only when SpawnLoot is called, and each call makes a full set of draws.
 */
#include "framework/world/LootContainer.h"

#include "framework/actor/ItemSelection.h"
#include "framework/items/ItemInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Prefab.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered =
    platform::TypeRegistry::Add<LootContainer>().Method("SpawnLoot", &LootContainer::SpawnLoot).done();
}

void LootContainer::Reflect(platform::FieldVisitor& v) {
    DestructibleObject::Reflect(v);
    Field(v, "m_PossibleLoot", m_PossibleLoot);
    Field(v, "m_LootSpawnAmount", m_LootSpawnAmount);
    Field(v, "m_LootSpawnOffset", m_LootSpawnOffset);
}

void LootContainer::DestroyObject(const DamageInfo& data) {
    DestructibleObject::DestroyObject(data);
}

void LootContainer::SpawnLoot() {
    // Taken once for all draws: the offset follows the container's position and rotation, and the
    // pickups all appear at this one point.
    const platform::Vector3 at = transform().TransformPoint(m_LootSpawnOffset);
    // Kept outside the loop so that each draw can be told of the one before; -1 is no valid index,
    // so the first draw excludes nothing.
    int last = -1;
    for (int i = 0; i < m_LootSpawnAmount; ++i) {
        const Items::ItemGenerator* generator =
            ItemSelection::Select(m_PossibleLoot, last, ItemSelection::Method::RandomExcludeLast);
        const Items::ItemInfo* kind = generator ? generator->ChooseDefinition() : nullptr;
        // A kind that names nothing, or has no pickup, drops nothing this draw; the next one follows.
        platform::Prefab* pickup = kind ? kind->Pickup().get() : nullptr;
        platform::GameObject* made = pickup ? pickup->Instantiate() : nullptr;
        // Pickups start unrotated, even when the container has tipped over.
        if (made) made->transform().SetPositionAndRotation(at, platform::Quaternion(1, 0, 0, 0));
    }
}

}  // namespace Varnholt
