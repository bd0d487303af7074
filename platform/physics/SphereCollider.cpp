/*
 * Builds a Bullet sphere from the radius and the object's scale, and registers the type by name
 * for loading.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsBindings.h"

namespace platform {

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "center", center);
    Field(v, "radius", radius);
}

void SphereCollider::BuildShape(const Vector3& scale, detail::BuiltShape& out) const {
    const Vector3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    out.shape = std::make_unique<btSphereShape>(std::max(1e-4f, radius * std::max({s.x, s.y, s.z})));
}

ShapeKey SphereCollider::shapeKey() const {
    return {{radius, center.x, center.y, center.z}};
}

namespace {
const bool registered = TypeRegistry::Add<SphereCollider>().done();
}

}  // namespace platform
