/*
 * Spawns pickups in timed batches. SpawnItems checks the cooldown, chooses the templates for the
 * whole batch at once and hands them to the C_SpawnItems routine, which clones them one by one
 * through Spawn. Spawn in turn starts a separate removal timer for each clone. The calls share the
 * cooldown time, the one-time flag and a batch count, which the routine zeroes when it ends.
 */
#include "framework/items/ItemSpawner.h"

#include <algorithm>
#include <cmath>

#include "framework/items/ItemPickup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"

namespace Varnholt::Examples {

namespace {
// SpawnItems is registered by name as well as the type, so it can be called through the registry.
const bool registered =
    platform::TypeRegistry::Add<ItemSpawner>().Method("SpawnItems", &ItemSpawner::SpawnItems).done();
constexpr auto kExcludeLast = ItemSelection::Method::RandomExcludeLast;
}  // namespace

void ItemSpawner::ItemToSpawn::Reflect(platform::FieldVisitor& v) {
    Field(v, "ItemPickup", ItemPickup);
    Field(v, "Amount", Amount);
}

// Only settings are visited. The cooldown time, batch count and m_CanSpawn are left out and start
// from their defaults.
void ItemSpawner::Reflect(platform::FieldVisitor& v) {
    Field(v, "OneTimeSpawn", OneTimeSpawn);
    Field(v, "m_SpawnType", m_SpawnType);
    Field(v, "m_ItemsToSpawn", m_ItemsToSpawn);
    Field(v, "m_RandomRotation", m_RandomRotation);
    Field(v, "m_ParticleEffects", m_ParticleEffects);
    Field(v, "m_CanSpawnDelay", m_CanSpawnDelay);
    Field(v, "m_InitialItemSpawnDelay", m_InitialItemSpawnDelay);
    Field(v, "m_DelayBetweenItemSpawns", m_DelayBetweenItemSpawns);
    Field(v, "m_ItemDestroyDelay", m_ItemDestroyDelay);
    Field(v, "m_StartSpawnAudio", m_StartSpawnAudio);
    Field(v, "m_EndSpawnAudio", m_EndSpawnAudio);
}

void ItemSpawner::Start() {
    m_Collider = GetComponent<platform::BoxCollider>();
    m_AudioSource = GetComponent<platform::AudioSource>();
}

void ItemSpawner::SpawnItems(int maxSpawnCount) {
    // A call during the cooldown is dropped, not queued. With the default delay of 10, a batch
    // accepted at time 20 blocks calls up to and including time 30.
    if (platform::Time::time() <= m_NextTimeCanSpawn || !m_CanSpawn) return;
    m_NextTimeCanSpawn = platform::Time::time() + m_CanSpawnDelay;
    const int entries = static_cast<int>(m_ItemsToSpawn.size());
    // The cap is the number of entries, not the sum of their amounts, and a negative request
    // becomes 0.
    maxSpawnCount = std::clamp(maxSpawnCount, 0, entries);
    std::vector<platform::Ref<Items::ItemPickup>> chosen;
    if (m_SpawnType == ItemSpawnSuccesion::InOrder) {
        for (const ItemToSpawn& entry : m_ItemsToSpawn) {
            // An entry repeats up to its Amount before the next one gets a turn. With amounts 2,
            // 1, 1 and a request for 5, the cap is 3 and the batch is first, first, second.
            for (int i = 0; i < entry.Amount && m_ItemsToSpawnCount < maxSpawnCount; ++i) {
                chosen.push_back(entry.ItemPickup);
                ++m_ItemsToSpawnCount;
            }
            if (m_ItemsToSpawnCount >= maxSpawnCount) break;
        }
    } else {
        // A partial shuffle; the entries stay in their new order for later batches.
        for (int k = 0; k < maxSpawnCount; ++k) {
            // Drawing from position k onwards keeps entries already chosen for this batch out of
            // the draw. Amount plays no part here.
            const int picked = platform::Random::Shared().Range(k, entries);
            std::swap(m_ItemsToSpawn[static_cast<size_t>(k)], m_ItemsToSpawn[static_cast<size_t>(picked)]);
            chosen.push_back(m_ItemsToSpawn[static_cast<size_t>(k)].ItemPickup);
        }
    }
    StartRoutine(C_SpawnItems(std::move(chosen)));
}

platform::Vector3 ItemSpawner::RandomPointInBounds(const platform::Bounds& bounds) {
    platform::Random& random = platform::Random::Shared();
    const platform::Vector3 low = bounds.min(), high = bounds.max();
    return {random.Range(low.x, high.x), random.Range(low.y, high.y), random.Range(low.z, high.z)};
}

platform::Quaternion ItemSpawner::RandomRotation() const {
    platform::Random& random = platform::Random::Shared();
    // The absolute value keeps the lower end of each range below the upper one: a limit of -90
    // gives -90 to 90, the same as 90.
    const platform::Vector3 limit = glm::abs(m_RandomRotation);
    return platform::math::Euler(
        {random.Range(-limit.x, limit.x), random.Range(-limit.y, limit.y), random.Range(-limit.z, limit.z)});
}

// The list is taken by value so that it lives in the coroutine's frame across the waits.
platform::Routine ItemSpawner::C_SpawnItems(std::vector<platform::Ref<Items::ItemPickup>> templates) {
    co_await platform::WaitForSeconds{m_InitialItemSpawnDelay};
    m_StartSpawnAudio.Play(m_AudioSource.get(), 1);
    for (const auto& pickupTemplate : templates) {
        // An empty reference is skipped without using up a delay.
        if (!pickupTemplate) continue;
        Spawn(*pickupTemplate);
        co_await platform::WaitForSeconds{m_DelayBetweenItemSpawns};
    }
    // The flag changes only here, after the last spawn, so until then the cooldown alone holds
    // back another batch.
    if (OneTimeSpawn) m_CanSpawn = false;
    m_ItemsToSpawnCount = 0;
    m_EndSpawnAudio.Play(m_AudioSource.get(), 1);
}

void ItemSpawner::Spawn(const Items::ItemPickup& pickupTemplate) {
    const platform::Quaternion rotation = RandomRotation();
    // Without a box collider, pickups appear at the spawner's own position.
    const platform::Vector3 point =
        m_Collider ? RandomPointInBounds(m_Collider->bounds()) : transform().position();
    platform::GameObject* pickup = platform::ObjectCloner::Clone(pickupTemplate.gameObject(), nullptr);
    if (!pickup) return;
    pickup->transform().SetPositionAndRotation(point, rotation);
    // The template is inactive, so its clone is switched on here, once it is in place.
    pickup->SetActive(true);
    StartRoutine(C_DelayedItemDestroy(pickup));
    if (!m_ParticleEffects) return;
    if (platform::GameObject* effect =
            platform::ObjectCloner::Clone(m_ParticleEffects->gameObject(), nullptr)) {
        effect->transform().SetPositionAndRotation(point, rotation);
        effect->SetActive(true);
    }
}

platform::Routine ItemSpawner::C_DelayedItemDestroy(platform::Ref<platform::GameObject> pickup) {
    // The reference is tested after the wait because the pickup may be gone by then.
    co_await platform::WaitForSeconds{m_ItemDestroyDelay};
    if (pickup) platform::Engine::current().Destroy(pickup.get());
}

}  // namespace Varnholt::Examples
