/*
 * Keeps enabled rooms in a shared list, raising the layout version on each change, and tests
 * points against a room's box.
 */
#include "platform/render/Room.h"

#include <glm/common.hpp>

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<Room>().done();
}

void Room::Reflect(FieldVisitor& v) {
    Field(v, "center", center);
    Field(v, "size", size);
}

bool Room::Contains(const Vector3& world) const {
    // Working in the object's frame lets the box turn with it. Faces count as inside: with a width
    // of 4, a local x of 2 passes and 2.1 does not.
    const Vector3 local = transform().InverseTransformPoint(world) - center;
    return glm::all(glm::lessThanEqual(glm::abs(local), size * 0.5f));
}

void Room::OnEnable() {
    RenderList<Room>::Add(*this, renderSlot_);
    ++layoutVersion_;
}

void Room::OnDisable() {
    RenderList<Room>::Remove(*this, renderSlot_);
    ++layoutVersion_;
}

}  // namespace platform
