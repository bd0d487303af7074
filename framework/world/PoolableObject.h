#pragma once
#include <limits>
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

    void MarkUsed() { OnUseEvent.Invoke(); }

    // When its pending automatic release is due; NaN when none is. One at a time, so a recycled
    // object is not sent back early by the release of its previous use.
    float queuedReleaseTime() const { return m_QueuedReleaseTime; }
    void SetQueuedReleaseTime(float time) { m_QueuedReleaseTime = time; }

private:
    bool m_Initialized = false;
    PoolId m_PoolId;
    float m_QueuedReleaseTime = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace Varnholt::Pooling
