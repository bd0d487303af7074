/*
 * Turns a hit into two notifications: first code listeners get the whole damage record, then the
 * authored binding gets its Delta alone, packed as a float argument. No damage is stored here.
 */
#include "framework/actor/TriggerHitbox.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<TriggerHitbox>().done();
}

void TriggerHitbox::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_OnDamageEventSimple", m_OnDamageEventSimple);
}

void TriggerHitbox::TakeDamage(const DamageInfo& damage) {
    m_OnDamageEvent.Send(damage);
    platform::CallArgument delta;
    delta.kind = platform::CallArgument::Kind::Float;
    delta.floatValue = damage.Delta;
    m_OnDamageEventSimple.Invoke(delta);
}

}  // namespace Varnholt
