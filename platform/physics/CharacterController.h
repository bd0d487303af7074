#pragma once
// A vertical capsule moved by displacements, with collision and sliding: it slides along walls and
// into corners, steps up ledges no higher than stepOffset, refuses slopes steeper than slopeLimit,
// and keeps skinWidth of air between itself and what it stands on. Pressed down while grounded, it
// follows the ground down by stepOffset at most (more on a walkable slope); at a taller drop it
// lets go where it is, so a fall starts at the edge. The move itself is CharacterMoveSolver's.
// The capsule is a collider too: triggers see it, queries hit it, and dynamic bodies bounce off
// it; it pushes bodies no heavier than pushMassLimit that it walks into.
#include <vector>

#include "platform/physics/CharacterSweepHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"

namespace platform {

class CharacterController : public Collider {
    HM_COMPONENT(CharacterController)

public:
    float slopeLimit = 45;           // degrees from up of the steepest walkable surface
    float stepOffset = 0.3f;         // metres: the tallest ledge it steps onto
    float skinWidth = 0.08f;         // metres of air kept around the capsule
    float minMoveDistance = 0.001f;  // shorter moves are skipped
    Vector3 center{0};               // capsule centre relative to the object's origin
    float radius = 0.5f;
    float height = 2.f;        // end to end; at least twice the radius
    float pushMassLimit = 10;  // kg: lighter dynamic bodies in the way are pushed

    void Reflect(FieldVisitor& v) override;

    // Moves by `motion` (world metres) and returns the CollisionFlags of this move.
    int Move(const Vector3& motion);
    // Moves at `speed` metres per second over this frame, under gravity; true when grounded.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return (collisionFlags_ & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return collisionFlags_; }
    // The displacement actually made by the last move, per second of that frame.
    Vector3 velocity() const { return velocity_; }

    void BuildShape(const Vector3& scale, detail::BuiltShape& out) const override;
    ShapeKey shapeKey() const override;
    Vector3 shapeCenter() const override { return center; }
    bool isController() const override { return true; }

private:
    void PushBodies(const Vector3& motion, float dt);
    void NotifyHits();

    int collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0};
    float simpleMoveFall_ = 0;
    std::vector<CharacterSweepHit> solverHits_;  // the solver's, reused between moves
    std::vector<ControllerColliderHit> hits_;    // reused between moves
    // Reused every move so that moving allocates nothing once warmed up.
    std::vector<Ref<Component>> listenerScratch_;
    std::vector<Rigidbody*> pushedScratch_;
};

}  // namespace platform
