/*
 * Keeps who launched a projectile for later queries; it moves nothing, and a second call replaces
 * the launcher.
 */
#include "framework/equipment/Projectile.h"

#include "framework/actor/Entity.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<Projectile>().done();
}

void Projectile::Launch(Varnholt::Entity* launcher) {
    m_Launcher = launcher;
}

}  // namespace Varnholt::Equipment
