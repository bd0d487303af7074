#include "framework/world/PoolingManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Pooling {

using platform::GameObject;

namespace {
constexpr size_t kReservedReleases = 512;
}  // namespace

void PoolingManager::Awake() {
    SetInstance(this);
    m_ObjectsToRelease.reserve(kReservedReleases);
}

ObjectPool* PoolingManager::CreatePool(GameObject* templateObject, int minSize, int maxSize, bool autoShrink,
                                       const PoolId& poolId, float autoReleaseDelay) {
    if (ObjectPool* existing = FindPool(poolId)) return existing;
    GameObject* parent = platform::Engine::current().CreateObject("Pool " + poolId, &gameObject());
    auto pool = std::make_unique<ObjectPool>(templateObject, parent, poolId, minSize, maxSize, autoShrink,
                                             autoReleaseDelay);
    return m_Pools.emplace(poolId, std::move(pool)).first->second.get();
}

ObjectPool* PoolingManager::FindPool(const PoolId& poolId) const {
    const auto it = m_Pools.find(poolId);
    return it == m_Pools.end() ? nullptr : it->second.get();
}

GameObject* PoolingManager::GetObject(const PoolId& poolId) {
    ObjectPool* pool = FindPool(poolId);
    if (!pool) return nullptr;
    GameObject* object = pool->GetObject();
    if (object && std::isfinite(pool->autoReleaseDelay())) Queue(*object, pool->autoReleaseDelay());
    return object;
}

GameObject* PoolingManager::GetObject(const PoolId& poolId, const platform::Vector3& position,
                                      const platform::Quaternion& rotation, GameObject* parent) {
    ObjectPool* pool = FindPool(poolId);
    return pool ? GetObject(*pool, position, rotation, parent) : nullptr;
}

GameObject* PoolingManager::GetObject(GameObject* templateObject, const platform::Vector3& position,
                                      const platform::Quaternion& rotation, GameObject* parent) {
    if (!templateObject) return nullptr;
    const PoolId poolId = std::to_string(templateObject->instanceId());
    ObjectPool* pool = FindPool(poolId);
    if (!pool) pool = CreatePool(templateObject, 10, 30, true, poolId);
    return GetObject(*pool, position, rotation, parent);
}

GameObject* PoolingManager::GetObject(ObjectPool& pool, const platform::Vector3& position,
                                      const platform::Quaternion& rotation, GameObject* parent) {
    GameObject* object = pool.GetObject();
    if (!object) return nullptr;
    if (parent) object->SetParent(parent);
    object->transform().SetPositionAndRotation(position, rotation);
    if (std::isfinite(pool.autoReleaseDelay())) Queue(*object, pool.autoReleaseDelay());
    return object;
}

bool PoolingManager::ReleaseObject(GameObject* object) {
    if (!object) return false;
    const PoolableObject* poolable = object->GetComponent<PoolableObject>();
    const PoolId& poolId = poolable ? poolable->poolId() : PoolId();
    ObjectPool* pool = FindPool(poolId);
    if (!pool) {
        platform::Log::Error("key not found: " + poolId);
        return false;
    }
    return pool->TryPoolObject(object);
}

void PoolingManager::QueueObjectRelease(GameObject* object, float delay) {
    if (object) Queue(*object, delay);
}

void PoolingManager::Queue(GameObject& object, float delay) {
    const PoolableObject* poolable = object.GetComponent<PoolableObject>();
    float time = platform::Time::time() + delay;
    // Spread releases due at the same moment over a few frames.
    while (HasQueuedAt(time)) time += platform::Random::Shared().Range(0.05f, 0.5f);
    const auto at = std::upper_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), time,
                                     [](float t, const QueuedRelease& queued) { return t > queued.time; });
    m_ObjectsToRelease.insert(at, QueuedRelease{time, &object, poolable ? poolable->useCount() : 0});
}

bool PoolingManager::HasQueuedAt(float time) const {
    const auto at = std::lower_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), time,
                                     [](const QueuedRelease& queued, float t) { return queued.time > t; });
    return at != m_ObjectsToRelease.end() && at->time == time;
}

// One release a frame at most, so a burst of effects does not all vanish in the same frame.
void PoolingManager::Update() {
    const float now = platform::Time::time();
    while (!m_ObjectsToRelease.empty() && m_ObjectsToRelease.back().time <= now) {
        QueuedRelease due = std::move(m_ObjectsToRelease.back());
        m_ObjectsToRelease.pop_back();
        GameObject* object = due.object.get();
        const PoolableObject* poolable = object ? object->GetComponent<PoolableObject>() : nullptr;
        if (poolable && poolable->useCount() != due.useCount) continue;  // recycled since: stale
        if (object) {
            ReleaseObject(object);
            return;
        }
    }
}

namespace {
const bool registered = platform::TypeRegistry::Add<PoolingManager>().done();
}

}  // namespace Varnholt::Pooling
