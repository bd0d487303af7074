/*
 * Describes a box to the physics code: its fields, a Bullet shape at the object's scale, and a key
 * made from the unscaled fields.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsBindings.h"

namespace platform {

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "center", center);
    Field(v, "size", size);
}

void BoxCollider::BuildShape(const Vector3& scale, detail::BuiltShape& out) const {
    // A mirroring scale loses its sign: size 2 at scale -3 gives a half extent of 3. The floor
    // keeps a flat box from having zero thickness.
    const Vector3 half = glm::max(glm::abs(size * scale) * 0.5f, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
}

ShapeKey BoxCollider::shapeKey() const {
    return {{size.x, size.y, size.z, center.x, center.y, center.z}};
}

namespace {
const bool registered = TypeRegistry::Add<BoxCollider>().done();
}

}  // namespace platform
