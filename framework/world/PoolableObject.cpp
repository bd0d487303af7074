/*
 * Ties an object to one pool through an id that Init sets once. A second Init logs a warning and
 * keeps the first id, because PoolingManager::ReleaseObject finds the way back to the pool by it.
 */
#include "framework/world/PoolableObject.h"

#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Pooling {

void PoolableObject::Reflect(platform::FieldVisitor& v) {
    Field(v, "OnReleasedEvent", OnReleasedEvent);
    Field(v, "OnUseEvent", OnUseEvent);
    Field(v, "m_Initialized", m_Initialized, platform::FieldKind::RunTime);
    Field(v, "m_PoolId", m_PoolId, platform::FieldKind::RunTime);
}

void PoolableObject::Init(const PoolId& poolId) {
    if (m_Initialized) {
        platform::Log::Warning("You are attempting to initialize a poolable object, but it's already initialized!!");
        return;
    }
    m_PoolId = poolId;
    m_Initialized = true;
}

namespace {
const bool registered = platform::TypeRegistry::Add<PoolableObject>().done();
}

}  // namespace Varnholt::Pooling
