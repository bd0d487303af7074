/*
 * Keeps clones of one template in two lists, available and in use, and moves them between the two
 * as they are taken and returned. GetObject tries a free object first, then makes a new one while
 * below the maximum, and at the maximum takes back one still in use. m_CurrentSize counts both
 * lists, and objects found destroyed are deducted from it, which leaves room to create others. A
 * pool built without a template stays uninitialized and refuses both taking and returning.
 */
#include "framework/world/ObjectPool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectCloner.h"

namespace Varnholt::Pooling {

using platform::GameObject;
using platform::Ref;

namespace {
// Most pools stay within this, so the lists never grow while a pool fills up to its maximum.
constexpr int kReservedSlots = 256;
}  // namespace

ObjectPool::ObjectPool(GameObject* templateObject, GameObject* parent, PoolId id, int minSize, int maxSize,
                       bool autoShrink, float autoReleaseDelay)
    : m_Parent(parent),
      m_Id(std::move(id)),
      m_MinSize(std::max(minSize, 0)),
      m_MaxSize(std::max(maxSize, m_MinSize)),
      m_AutoShrink(autoShrink),
      m_AutoReleaseDelay(autoReleaseDelay) {
    if (!templateObject) {
        platform::Log::Error("You want to create an object pool for an object that is null!!");
        return;
    }
    // The pool clones its own inactive copy, so later changes to the caller's object do not reach
    // the pool. The PoolableObject is added here because CreateObject and GetObject use that
    // component on every clone without checking for it.
    GameObject* copy = platform::ObjectCloner::Clone(*templateObject, parent);
    copy->SetActive(false);
    copy->SetName(templateObject->name());
    if (!copy->GetComponent<PoolableObject>()) copy->AddComponent<PoolableObject>();
    m_Template = copy;

    // A maximum of 1000 with a minimum of 10 reserves 256 places, a minimum of 500 reserves 500,
    // and a maximum of 50 reserves 50.
    const size_t reserved = static_cast<size_t>(std::min(m_MaxSize, std::max(m_MinSize, kReservedSlots)));
    m_AvailableObjects.reserve(reserved);
    m_InUseObjects.reserve(reserved);
    for (int i = 0; i < m_MinSize; ++i) CreateObject();
    m_Initialized = true;
}

void ObjectPool::CreateObject() {
    GameObject* object = platform::ObjectCloner::Clone(*m_Template, m_Parent.get());
    object->GetComponent<PoolableObject>()->Init(m_Id);
    m_AvailableObjects.emplace_back(object);
    ++m_CurrentSize;
}

// Returns null for an uninitialized pool, and also when the pool may not grow and has no living
// object in use to take back.
GameObject* ObjectPool::GetObject() {
    if (!m_Initialized) {
        platform::Log::Error("This pool can not be used, it's not initialized properly!");
        return nullptr;
    }
    GameObject* object = TakeAvailable();
    if (!object && m_CurrentSize < m_MaxSize) {
        if (!m_GrowthReported) {
            platform::Log::Warning("Pool '{}' ran out of its {} objects and grows, up to {}", m_Id, m_MinSize,
                                   m_MaxSize);
            m_GrowthReported = true;
        }
        CreateObject();
        // The new clone went to the end of the available list, where TakeAvailable picks it up and
        // records it as in use.
        object = TakeAvailable();
    }
    if (!object) object = RecycleOldest();
    if (!object) return nullptr;

    m_LastObjectGetTime = platform::Time::time();
    object->SetActive(true);
    object->GetComponent<PoolableObject>()->MarkUsed();
    return object;
}

GameObject* ObjectPool::TakeAvailable() {
    ForgetDestroyed(m_AvailableObjects);
    if (m_AvailableObjects.empty()) return nullptr;
    Ref<GameObject> taken = std::move(m_AvailableObjects.back());
    m_AvailableObjects.pop_back();
    GameObject* object = taken.get();
    m_InUseObjects.push_back(std::move(taken));
    return object;
}

GameObject* ObjectPool::RecycleOldest() {
    ForgetDestroyed(m_InUseObjects);
    if (m_InUseObjects.empty()) return nullptr;
    // The object never leaves the in-use list, because GetObject hands it out again at once. Its
    // previous user is not told: OnReleasedEvent is raised only by TryPoolObject.
    std::swap(m_InUseObjects.front(), m_InUseObjects.back());
    GameObject* object = m_InUseObjects.back().get();
    // Restarts whatever it still plays, as a fresh object would.
    object->SetActive(false);
    return object;
}

// An object destroyed with whatever it was placed under no longer counts towards the pool.
void ObjectPool::ForgetDestroyed(std::vector<Ref<GameObject>>& list) {
    const auto dead = std::remove_if(list.begin(), list.end(), [](const Ref<GameObject>& ref) { return !ref; });
    // The dead entries are the tail after the survivors: 2 of 10 destroyed lowers the size by 2.
    // This must be counted before the erase.
    m_CurrentSize -= static_cast<int>(list.end() - dead);
    list.erase(dead, list.end());
}

bool ObjectPool::TryPoolObject(GameObject* object) {
    if (!m_Initialized) {
        platform::Log::Error("This pool can not be used, it's not initialized properly!");
        return false;
    }
    if (!object) {
        platform::Log::Error("The object you want to pool is null!!");
        return false;
    }
    const PoolableObject* poolable = object->GetComponent<PoolableObject>();
    if (!poolable || poolable->poolId() != m_Id) {
        platform::Log::Error("You want to put an object back in this pool, but it doesn't belong here!!");
        return false;
    }
    const auto inUse = std::find(m_InUseObjects.begin(), m_InUseObjects.end(), object);
    // Already back: putting it in the available list twice would hand it out twice.
    if (inUse == m_InUseObjects.end()) return false;
    // Swapping with the last entry lets the object be removed without shifting the rest of the
    // list.
    std::swap(*inUse, m_InUseObjects.back());
    m_AvailableObjects.push_back(std::move(m_InUseObjects.back()));
    m_InUseObjects.pop_back();

    // Raised while the object is still active and in its place, but after the lists have changed,
    // so a listener that returns the same object again just gets false.
    poolable->OnReleasedEvent.Invoke();
    // Users may have attached the object elsewhere; bringing it back keeps it from being destroyed
    // along with that other parent.
    if (GameObject* parent = m_Parent.get(); object->parent() != parent) object->SetParent(parent);
    object->SetActive(false);
    return true;
}

}  // namespace Varnholt::Pooling
