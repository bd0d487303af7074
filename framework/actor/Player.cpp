/*
 * Registers the player type and visits its fields, the inherited Humanoid ones first, then the
 * camera and guide line references.
 */
#include "framework/actor/Player.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<Player>().done();
}

void Player::Reflect(platform::FieldVisitor& v) {
    Humanoid::Reflect(v);
    Field(v, "m_PlayerCamera", m_PlayerCamera);
    Field(v, "PathDraw", PathDraw);
}

}  // namespace Varnholt
