#include "framework/equipment/Unarmed.h"

#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<Unarmed>().done();
}

}  // namespace Varnholt::Equipment
