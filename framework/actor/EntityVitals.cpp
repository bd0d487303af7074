/*
 * Adds fall handling to the generic health component: waking also subscribes a landing handler to
 * the entity's fall impact message, and the fall settings are visited as a nested group after the
 * inherited fields.
 */
#include "framework/actor/EntityVitals.h"

#include "framework/actor/Entity.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<EntityVitals>().done();
}

void EntityVitals::FallImpactModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "MinFallSpeed", MinFallSpeed);
    Field(v, "FatalFallSpeed", FatalFallSpeed);
}

void EntityVitals::Reflect(platform::FieldVisitor& v) {
    GenericVitals::Reflect(v);
    Field(v, "m_FallDamage", m_FallDamage);
}

void EntityVitals::Awake() {
    // The base goes first, so the health tryer and the initial health are in place before any
    // landing is heard.
    GenericVitals::Awake();
    if (Varnholt::Entity* entity = Entity())
        entity->FallImpact.AddListener({this, &EntityVitals::OnFallImpact});
}

}  // namespace Varnholt
