/*
 * Hands out pooled objects by pool id, by template or from a known pool, and takes them back at
 * once or through a timed queue. Taking an object from a pool with a finite delay also queues its
 * release; Update later pops the due entry and passes the object to ReleaseObject, which finds the
 * pool through the object's PoolableObject. That component also stores the time of its queue
 * entry, which is the key for removing it, so the queue and the stored time must change together.
 */
#include "framework/world/PoolingManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    // An existing pool wins: the template, sizes and delay passed in are then ignored.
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
    // kNeverRelease is infinite, so objects of such a pool stay out of the queue.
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
    // The pose is applied after the parent, so that the change of parent cannot disturb it.
    object->transform().SetPositionAndRotation(position, rotation);
    if (std::isfinite(pool.autoReleaseDelay())) Queue(*object, pool.autoReleaseDelay());
    return object;
}

bool PoolingManager::ReleaseObject(GameObject* object) {
    if (!object) return false;
    const PoolableObject* poolable = object->GetComponent<PoolableObject>();
    // Static, so that the reference below has a lasting string to bind to when the object has no
    // PoolableObject.
    static const PoolId kNoPool;
    const PoolId& poolId = poolable ? poolable->poolId() : kNoPool;
    ObjectPool* pool = FindPool(poolId);
    if (!pool) {
        platform::Log::Error("key not found: " + poolId);
        return false;
    }
    if (!pool->TryPoolObject(object)) return false;
    // Drops the pending release only once the pool has accepted the object; left in place, it
    // would cut short the object's next use.
    Unqueue(*object->GetComponent<PoolableObject>());
    return true;
}

void PoolingManager::QueueObjectRelease(GameObject* object, float delay) {
    if (object) Queue(*object, delay);
}

void PoolingManager::Queue(GameObject& object, float delay) {
    PoolableObject* poolable = object.GetComponent<PoolableObject>();
    // Replaces an earlier release instead of adding a second. An object taken at 0 with a delay of
    // 5 and recycled at 3 goes back at about 8, not at 5.
    if (poolable) Unqueue(*poolable);
    float time = platform::Time::time() + delay;
    // Spread releases due at the same moment over a few frames.
    while (QueuedAt(time) != m_ObjectsToRelease.end()) time += platform::Random::Shared().Range(0.05f, 0.5f);
    // Finds the first entry earlier than the new one, which keeps the order: 5 goes into 9, 7, 4
    // just before the 4.
    const auto at = std::upper_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), time,
                                     [](float t, const QueuedRelease& queued) { return t > queued.time; });
    m_ObjectsToRelease.insert(at, QueuedRelease{time, &object});
    // Stores the time after any random shift, since Unqueue searches for exactly this value.
    if (poolable) poolable->SetQueuedReleaseTime(time);
}

void PoolingManager::Unqueue(PoolableObject& poolable) {
    const float time = poolable.queuedReleaseTime();
    if (std::isnan(time)) return;
    if (const auto queued = QueuedAt(time); queued != m_ObjectsToRelease.end()) m_ObjectsToRelease.erase(queued);
    poolable.SetQueuedReleaseTime(std::numeric_limits<float>::quiet_NaN());
}

std::vector<PoolingManager::QueuedRelease>::iterator PoolingManager::QueuedAt(float time) {
    // Stops at the first entry not later than the time asked for. In 9, 7, 4 a search for 7 finds
    // it, while a search for 6 stops at 4, fails the equality test and yields end().
    const auto at = std::lower_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), time,
                                     [](const QueuedRelease& queued, float t) { return queued.time > t; });
    return at != m_ObjectsToRelease.end() && at->time == time ? at : m_ObjectsToRelease.end();
}

// One release a frame at most, so a burst of effects does not all vanish in the same frame.
void PoolingManager::Update() {
    // The back holds the earliest time, so if it is not due, nothing is.
    if (m_ObjectsToRelease.empty() || m_ObjectsToRelease.back().time > platform::Time::time()) return;
    GameObject* object = m_ObjectsToRelease.back().object.get();
    m_ObjectsToRelease.pop_back();
    // The object was destroyed while it waited; its entry is already gone.
    if (!object) return;
    if (auto* poolable = object->GetComponent<PoolableObject>())
        poolable->SetQueuedReleaseTime(std::numeric_limits<float>::quiet_NaN());
    ReleaseObject(object);
}

namespace {
const bool registered = platform::TypeRegistry::Add<PoolingManager>().done();
}

}  // namespace Varnholt::Pooling
