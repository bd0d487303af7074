#pragma once
// Internal: what the physics world keeps for each collider and body. Included by the physics
// sources only, so that Bullet stays out of the public headers.
#include <memory>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

namespace platform {
class Rigidbody;
class CharacterController;
}  // namespace platform

namespace platform::detail {

// How an entry takes part in contacts: static colliders never pair with each other, kinematic
// bodies and controllers pair only with dynamic bodies and triggers.
enum class Motion { Static, Kinematic, Controller, Dynamic };

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // triangle data a mesh shape points into
};

// The user pointer of every Bullet object of ours.
struct ObjectEntry {
    Collider* collider = nullptr;  // the collider of a single-collider object
    Rigidbody* body = nullptr;     // the body of a compound object (children by child index)
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;
    uint64_t id = 0;  // for ignore pairs
};

struct ColliderBinding {
    BuiltShape shape;
    ShapeKey key;
    Vector3 scale{1};
    bool trigger = false;
    int layer = 0;
    uint32_t version = ~0u;  // the transform version last applied
    Rigidbody* body = nullptr;
    int childIndex = -1;                        // index in the body's compound, -1 if own object
    std::unique_ptr<btCollisionObject> object;  // own object (static, trigger, controller)
    ObjectEntry entry;
};

// The collider behind a child of an object: for compounds the child index picks it.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
inline const ObjectEntry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectEntry*>(object->getUserPointer()) : nullptr;
}

}  // namespace platform::detail

namespace platform::detail {

struct BodyBinding {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;  // compound child i is children[i]
    std::vector<Collider*> triggers;  // trigger colliders riding on the body (own objects)
    ObjectEntry entry;
    uint32_t version = ~0u;         // the transform version last written or applied
    Vector3 velocityBeforeStep{0};  // for the relative velocity of new contacts
    bool shapeDirty = true;
};

}  // namespace platform::detail
