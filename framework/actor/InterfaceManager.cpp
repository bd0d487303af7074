/*
 * Registers the interface base as abstract, since its AttachToPlayer is pure virtual.
 */
#include "framework/actor/InterfaceManager.h"

#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::AddAbstract<InterfaceManager>().done();
}

}  // namespace Varnholt
