/*
 * Turns the authored north angle into a world direction for whoever asks.
 */
#include "framework/actor/WorldManager.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<WorldManager>().done();
}

void WorldManager::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_NorthAngleDirection", m_NorthAngleDirection);
}

platform::Vector3 WorldManager::GetNorthDirection() const {
    // An angle of 0 gives the forward axis itself, 180 its opposite; nothing is cached.
    return platform::math::AngleAxis(m_NorthAngleDirection, platform::math::kUp) * platform::math::kForward;
}

}  // namespace Varnholt
