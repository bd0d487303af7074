/*
 * Turns a single raycast into a surface effect: Fire passes the hit, with the authored effect and
 * volume, to SurfaceManager, and is registered by name so that it can be called without a compiled
 * reference to this class.
 */
#include "framework/world/ImpactProbe.h"

#include "framework/world/SurfaceManager.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace Varnholt::Surfaces {

void ImpactProbe::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Effect", m_Effect);
    Field(v, "m_Range", m_Range);
    Field(v, "m_Volume", m_Volume);
}

void ImpactProbe::Fire() {
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(transform().position(), transform().forward(), hit, m_Range))
        SurfaceManager::SpawnEffect(hit, m_Effect, m_Volume);
}

namespace {
const bool registered = platform::TypeRegistry::Add<ImpactProbe>().Method("Fire", &ImpactProbe::Fire).done();
}

}  // namespace Varnholt::Surfaces
