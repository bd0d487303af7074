/*
 * Joins a collider to the physics world while it is enabled, and answers questions about its body,
 * bounds and ray hits through that world, falling back to a plain result when it has none.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Collider::Reflect(FieldVisitor& v) {
    Field(v, "isTrigger", isTrigger);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Register(*this);
}

void Collider::OnDisable() {
    // The stored world is used, not a fresh Find(), so the collider leaves the one that holds it.
    if (world_) world_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return binding_ ? binding_->body : nullptr;
}

Bounds Collider::bounds() const {
    return world_ ? world_->ColliderBounds(*this) : Bounds{transform().position(), Vector3(0)};
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return world_ && world_->RaycastCollider(*this, ray.origin, ray.direction, maxDistance, hit);
}

namespace {
const bool registered = TypeRegistry::AddAbstract<Collider>().done();
}

}  // namespace platform
