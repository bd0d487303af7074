#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/actor/Singleton.h"
#include "framework/world/ObjectPool.h"
#include "platform/core/Math.h"

namespace Varnholt::Pooling {

// The scene's pools of reusable objects (impact effects, muzzle flashes, casings), and the queue
// that hands taken objects back after a delay.
class PoolingManager : public Singleton<PoolingManager> {
    HM_COMPONENT(PoolingManager)

public:
    // The pool with that id, created if there is none yet.
    ObjectPool* CreatePool(platform::GameObject* templateObject, int minSize, int maxSize, bool autoShrink,
                           const PoolId& poolId, float autoReleaseDelay = ObjectPool::kNeverRelease);
    ObjectPool* FindPool(const PoolId& poolId) const;

    // nullptr when there is no such pool.
    platform::GameObject* GetObject(const PoolId& poolId);
    platform::GameObject* GetObject(const PoolId& poolId, const platform::Vector3& position,
                                    const platform::Quaternion& rotation, platform::GameObject* parent = nullptr);
    // From the template's own pool (its instance id), made on first use: 10 to 30 objects, kept
    // until released by hand.
    platform::GameObject* GetObject(platform::GameObject* templateObject, const platform::Vector3& position,
                                    const platform::Quaternion& rotation, platform::GameObject* parent = nullptr);
    // The same for a pool already looked up (the hot path of impact effects).
    platform::GameObject* GetObject(ObjectPool& pool, const platform::Vector3& position,
                                    const platform::Quaternion& rotation, platform::GameObject* parent = nullptr);

    bool ReleaseObject(platform::GameObject* object);
    void QueueObjectRelease(platform::GameObject* object, float delay);
    size_t queuedReleaseCount() const { return m_ObjectsToRelease.size(); }

    void Awake() override;
    void Update() override;

private:
    struct QueuedRelease {
        float time;
        platform::Ref<platform::GameObject> object;
    };
    void Queue(platform::GameObject& object, float delay);
    // Drops the object's pending release, if it has one.
    void Unqueue(PoolableObject& poolable);
    std::vector<QueuedRelease>::iterator QueuedAt(float time);

    std::unordered_map<PoolId, std::unique_ptr<ObjectPool>> m_Pools;
    // Latest first, so the next due release is at the back; no two at the same time.
    std::vector<QueuedRelease> m_ObjectsToRelease;
};

}  // namespace Varnholt::Pooling
