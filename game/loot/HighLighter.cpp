/*
 * Registers a marker component and exposes its one reference under the name Highlight.
 */
#include "game/loot/HighLighter.h"

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<HighLighter>().done();
}

void HighLighter::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Highlight", Highlight);
}
