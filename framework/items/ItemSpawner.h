#pragma once
#include <vector>

#include "framework/actor/SoundPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/Bounds.h"

namespace platform {
class AudioSource;
class BoxCollider;
class ParticleSystem;
}  // namespace platform

namespace Varnholt::Items {
class ItemPickup;
}

namespace Varnholt::Examples {

// Drops a batch of pickups at random points of its box, one after another, and clears away each
// one that is still lying there after a while. A scene wires SpawnItems to an event.
class ItemSpawner : public platform::Component {
    HM_COMPONENT(ItemSpawner)

public:
    enum class ItemSpawnSuccesion : int32_t { InOrder = 0, Random = 1 };

    struct ItemToSpawn {
        // An inactive pickup in the scene, cloned for each spawn.
        platform::Ref<Items::ItemPickup> ItemPickup;
        int Amount = 1;
        void Reflect(platform::FieldVisitor& v);
    };

    // After the first batch, never again.
    bool OneTimeSpawn = false;

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

    // Starts a batch of at most `maxSpawnCount` pickups (at most one per entry), unless cooling down.
    void SpawnItems(int maxSpawnCount);
    static platform::Vector3 RandomPointInBounds(const platform::Bounds& bounds);

private:
    platform::Routine C_SpawnItems(std::vector<platform::Ref<Items::ItemPickup>> templates);
    platform::Routine C_DelayedItemDestroy(platform::Ref<platform::GameObject> pickup);
    void Spawn(const Items::ItemPickup& pickupTemplate);
    platform::Quaternion RandomRotation() const;

    ItemSpawnSuccesion m_SpawnType = ItemSpawnSuccesion::InOrder;
    std::vector<ItemToSpawn> m_ItemsToSpawn;
    // The largest random rotation about each axis, degrees (the sign is ignored).
    platform::Vector3 m_RandomRotation{0};
    platform::Ref<platform::ParticleSystem> m_ParticleEffects;
    float m_CanSpawnDelay = 10;
    float m_InitialItemSpawnDelay = 0.5f;
    float m_DelayBetweenItemSpawns = 0.1f;
    float m_ItemDestroyDelay = 15;
    SoundPlayer m_StartSpawnAudio;
    SoundPlayer m_EndSpawnAudio;
    platform::Ref<platform::BoxCollider> m_Collider;
    platform::Ref<platform::AudioSource> m_AudioSource;
    int m_ItemsToSpawnCount = 0;
    float m_NextTimeCanSpawn = 0;
    bool m_CanSpawn = true;
};

}  // namespace Varnholt::Examples

HM_ENUM_NAMES(Varnholt::Examples::ItemSpawner::ItemSpawnSuccesion, "InOrder", "Random");
