/*
 * Looks up a part's actor through its cached handle; callers must expect null when none is found.
 */
#include "framework/actor/EntityComponent.h"

#include "framework/actor/Entity.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::AddAbstract<EntityComponent>().done();
}

Varnholt::Entity* EntityComponent::Entity() {
    return FindActor(m_Entity);
}

}  // namespace Varnholt
