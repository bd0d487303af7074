#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Pooling {

using PoolId = std::string;

// Added to every pooled object: names its pool and tells authored listeners when the object is
// taken from the pool and when it goes back.
class PoolableObject : public platform::Component {
    HM_COMPONENT(PoolableObject)

public:
    platform::EventBinding OnReleasedEvent;
    platform::EventBinding OnUseEvent;

    void Reflect(platform::FieldVisitor& v) override;

    void Init(const PoolId& poolId);
    const PoolId& poolId() const { return m_PoolId; }
    bool initialized() const { return m_Initialized; }

    // Counts the times the object was taken, so a release queued for an earlier use can tell it
    // is stale once the object was recycled.
    uint32_t useCount() const { return m_UseCount; }
    void MarkUsed();

private:
    bool m_Initialized = false;
    PoolId m_PoolId;
    uint32_t m_UseCount = 0;
};

}  // namespace Varnholt::Pooling
