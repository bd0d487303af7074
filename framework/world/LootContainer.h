#pragma once
#include <vector>

#include "framework/items/ItemGenerator.h"
#include "framework/world/DestructibleObject.h"

namespace Varnholt {

// A breakable box or crate that can drop loot; its DestroyEvent usually calls SpawnLoot.
class LootContainer : public DestructibleObject {
    HM_COMPONENT(LootContainer)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void DestroyObject(const DamageInfo& data) override;

    // For authored events: drops the authored number of pickups drawn from the possible loot.
    void SpawnLoot();

private:
    std::vector<Items::ItemGenerator> m_PossibleLoot;
    int m_LootSpawnAmount = 1;
    platform::Vector3 m_LootSpawnOffset{0};  // in the container's local space
};

}  // namespace Varnholt
