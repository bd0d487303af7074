#pragma once
#include <limits>
#include <string>
#include <vector>

#include "framework/world/PoolableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Varnholt::Pooling {

// Reusable copies of one template. Taken objects are active wherever they were placed; available
// ones wait inactive under the pool's parent. The pool creates its minimum at once and grows one
// by one up to its maximum; at the maximum it recycles the object in use at the front of its list.
class ObjectPool {
public:
    static constexpr float kNeverRelease = std::numeric_limits<float>::infinity();

    ObjectPool(platform::GameObject* templateObject, platform::GameObject* parent, PoolId id, int minSize,
               int maxSize, bool autoShrink, float autoReleaseDelay);

    // The object taken, active, or nullptr when the pool is unusable.
    platform::GameObject* GetObject();
    // False (with the reason logged) for an unusable pool, a missing object or one of another pool.
    bool TryPoolObject(platform::GameObject* object);

    const PoolId& id() const { return m_Id; }
    bool initialized() const { return m_Initialized; }
    float autoReleaseDelay() const { return m_AutoReleaseDelay; }
    int currentSize() const { return m_CurrentSize; }
    int availableCount() const { return static_cast<int>(m_AvailableObjects.size()); }
    int inUseCount() const { return static_cast<int>(m_InUseObjects.size()); }
    int maxSize() const { return m_MaxSize; }

private:
    void CreateObject();
    platform::GameObject* TakeAvailable();
    platform::GameObject* RecycleOldest();
    void ForgetDestroyed(std::vector<platform::Ref<platform::GameObject>>& list);

    platform::Ref<platform::GameObject> m_Template;
    platform::Ref<platform::GameObject> m_Parent;
    PoolId m_Id;
    std::vector<platform::Ref<platform::GameObject>> m_AvailableObjects;
    std::vector<platform::Ref<platform::GameObject>> m_InUseObjects;
    int m_MinSize = 0;
    int m_MaxSize = 0;
    int m_CurrentSize = 0;
    bool m_Initialized = false;
    float m_LastObjectGetTime = 0;
    bool m_AutoShrink = false;  // kept for callers; pools never shrink
    float m_NextShrinkTime = 0;
    float m_AutoReleaseDelay = kNeverRelease;
    bool m_GrowthReported = false;
};

}  // namespace Varnholt::Pooling
