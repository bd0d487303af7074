/*
 * Describes an opening by its world-space box and by the rooms found on its two sides. Nothing is
 * cached: each query uses the current transform and room list.
 */
#include "platform/render/Portal.h"

#include <glm/common.hpp>

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Room.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<Portal>().done();

// How far either side of the opening a room is looked for: past a wall's thickness.
constexpr float kReach = 0.4f;

// Where rooms overlap, the first in the list wins.
Room* RoomAt(const Vector3& point) {
    for (Room* room : Room::all())
        if (room->Contains(point)) return room;
    return nullptr;
}
}  // namespace

void Portal::Reflect(FieldVisitor& v) {
    Field(v, "size", size);
    Field(v, "open", open);
}

MeshBounds Portal::worldBounds() const {
    const Matrix4& world = transform().localToWorldMatrix();
    const Vector3 centre(world[3]);
    // Absolute axis columns scaled by the half sizes give an axis-aligned box around the rotated
    // opening. A 1 x 2 portal turned 90 degrees about y gets half extents 0.05, 1 and 0.5.
    const Vector3 extents = glm::abs(Vector3(world[0])) * (size.x * 0.5f) +
                            glm::abs(Vector3(world[1])) * (size.y * 0.5f) + glm::abs(Vector3(world[2])) * 0.05f;
    return {centre - extents, centre + extents};
}

Room* Portal::front() const {
    return RoomAt(transform().position() + transform().forward() * kReach);
}

Room* Portal::back() const {
    return RoomAt(transform().position() - transform().forward() * kReach);
}

}  // namespace platform
