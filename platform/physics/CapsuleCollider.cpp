/*
 * Turns radius, height and direction into one of Bullet's three capsule shapes, scaled by the
 * object.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsBindings.h"

namespace platform {

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "center", center);
    Field(v, "radius", radius);
    Field(v, "height", height);
    Field(v, "direction", direction);
}

void CapsuleCollider::BuildShape(const Vector3& scale, detail::BuiltShape& out) const {
    const Vector3 s = glm::abs(scale);
    // A direction outside 0 to 2 falls back to y, which also keeps the indexing below in range.
    const int axis = direction < 0 || direction > 2 ? 1 : direction;
    const float axisScale = s[axis];
    // The section must stay round, so the larger side scale wins.
    const float sideScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(1e-4f, radius * sideScale);
    // Bullet wants the length without the caps. Radius 0.5 and height 2 along y at scale (1, 2, 3)
    // give r 1.5 and a cylinder of 4 - 3 = 1. A height below the diameter leaves a sphere.
    const float cylinder = std::max(0.f, height * axisScale - 2 * r);
    if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
}

ShapeKey CapsuleCollider::shapeKey() const {
    return {{radius, height, static_cast<float>(direction), center.x, center.y, center.z}};
}

namespace {
const bool registered = TypeRegistry::Add<CapsuleCollider>().done();
}

}  // namespace platform
