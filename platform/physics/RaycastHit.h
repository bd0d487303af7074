#pragma once
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One hit of a query. The pointers stay valid until the end of the frame (destruction is deferred);
// keep a Ref<Collider> to hold on to a hit for longer.
struct RaycastHit {
    Vector3 point{0};        // world contact point
    Vector3 normal{0};       // world surface normal at the point
    float distance = 0;      // along the ray or sweep (how far the cast shape travelled)
    int triangleIndex = -1;  // for mesh colliders, else -1
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's attached body, if any
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;    // the body's transform when there is one, else the collider's
};

}  // namespace platform
