/*
 * Registers the hazard base type; activating damage does nothing unless a derived class overrides
 * it.
 */
#include "framework/actor/DamageDealerObject.h"

#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<DamageDealerObject>().done();
}

void DamageDealerObject::ActivateDamage(Varnholt::Entity*) {}

}  // namespace Varnholt
