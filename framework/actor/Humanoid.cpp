/*
 * Registers the humanoid entity type with the type registry during static initialization.
 */
#include "framework/actor/Humanoid.h"

#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<Humanoid>().done();
}

}  // namespace Varnholt
