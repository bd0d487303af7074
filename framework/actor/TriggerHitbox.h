#pragma once
#include "framework/actor/IDamageable.h"
#include "framework/actor/Message.h"
#include "framework/player/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/data/EventBinding.h"

namespace Varnholt {

// Something that reacts to being hit without health of its own (a target board, a bell).
class TriggerHitbox : public platform::Component, public IDamageable {
    HM_COMPONENT(TriggerHitbox)

public:
    // Every hit, with its record (for code: authored data cannot name a record).
    Message<DamageInfo> m_OnDamageEvent;

    void Reflect(platform::FieldVisitor& v) override;
    void TakeDamage(const DamageInfo& damage) override;

private:
    // Every hit, with its delta.
    platform::EventBinding m_OnDamageEventSimple;
};

}  // namespace Varnholt
