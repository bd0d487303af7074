/*
 * Hands its own object to the engine's delayed destroy in Start and keeps no timer of its own, so
 * the delay counts from Start.
 */
#include "game/career/DestroyWithDelay.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<DestroyWithDelay>().done();
}  // namespace

void DestroyWithDelay::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_Delay", m_Delay);
}

void DestroyWithDelay::Start() {
    platform::Engine::current().Destroy(&gameObject(), m_Delay);
}
