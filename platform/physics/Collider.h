#pragma once
// The base of every collider. A collider belongs to the nearest Rigidbody on its object or above
// it (several colliders make one compound body); without one it is static. Shape fields are plain
// authored values: changes made at run time reach the physics world at its next sync (every fixed
// step and after the updates of a frame, or Physics::SyncTransforms()).
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderBinding;
struct BuiltShape;
}  // namespace detail

// What the physics world compares to know a collider's shape must be rebuilt.
struct ShapeKey {
    std::array<float, 8> values{};
    const void* source = nullptr;  // mesh data, for mesh colliders
    bool operator==(const ShapeKey&) const = default;
};

class Collider : public Component {
    HM_COMPONENT(Collider)

public:
    bool isTrigger = false;  // reports overlaps (OnTriggerEnter/Exit) and blocks nothing

    void Reflect(FieldVisitor& v) override;

    // The body this collider is part of, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (a zero box at the object when not in a physics world).
    Bounds bounds() const;
    // Casts against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // ---- For the physics world -------------------------------------------------------------
    // The shape in the collider's own frame, centred at its origin, with the object's scale.
    virtual void BuildShape(const Vector3& scale, detail::BuiltShape& out) const = 0;
    virtual ShapeKey shapeKey() const = 0;
    // Offset of the shape's origin from the object's origin, in the object's (scaled) frame.
    virtual Vector3 shapeCenter() const { return Vector3(0); }
    // The character controller keeps its own kind of entry.
    virtual bool isController() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    detail::ColliderBinding* binding() const { return binding_; }

protected:
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderBinding* binding_ = nullptr;
};

}  // namespace platform
