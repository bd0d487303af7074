/*
 * Gives player parts their player: the accessor hands FindActor the part's own reference member
 * and returns what it yields.
 */
#include "framework/actor/PlayerComponent.h"

#include "framework/actor/Player.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::AddAbstract<PlayerComponent>().done();
}

Varnholt::Player* PlayerComponent::Player() {
    return FindActor(m_Player);
}

}  // namespace Varnholt
