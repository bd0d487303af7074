#pragma once
#include "platform/core/Math.h"

namespace platform {

class CharacterController;
class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Sides of the controller that touched something during its last move.
struct CollisionFlags {
    enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

// One surface the controller touched during a move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0};
    Vector3 normal{0};
    Vector3 moveDirection{0};  // of the whole move
    float moveLength = 0;      // of the whole move
};

// Components on a controller's object that implement this are told of each surface touched during a
// move, in the order touched, from inside CharacterController::Move.
class ControllerColliderHitListener {
public:
    virtual ~ControllerColliderHitListener() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

}  // namespace platform
