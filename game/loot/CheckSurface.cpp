/*
 * Registers the surface marker and exposes its effect type as a reflected field.
 */
#include "game/loot/CheckSurface.h"

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<CheckSurface>().done();
}

void CheckSurface::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "effectType", effectType);
}
