#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};  // points from the other collider toward this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while penetrating
};

// What OnCollisionEnter receives: everything is seen from the receiving side, so `collider`,
// `rigidbody` and `gameObject` are the other party's.
struct Collision {
    Vector3 relativeVelocity{0};  // other's velocity minus this one's, just before the contact
    Vector3 impulse{0};
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace platform
