/*
 * Registers the component during static initialisation; it has no logic of its own.
 */
#include "game/town/OffNavigation.h"

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<OffNavigation>().done();
}  // namespace
