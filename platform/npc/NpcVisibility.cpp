/*
 * Turns stance and light into one clamped share of an agent's view range.
 */
#include "platform/npc/NpcVisibility.h"

#include <algorithm>

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<NpcVisibility>().done();
}

void NpcVisibility::Reflect(FieldVisitor& v) {
    Field(v, "stance", stance);
    Field(v, "light", light);
}

float NpcVisibility::factor() const {
    // Stance 0.5 in light 0.3 gives 0.15, raised to 0.2.
    return std::clamp(stance * light, 0.2f, 1.f);
}

}  // namespace platform
