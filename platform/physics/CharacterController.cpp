/*
 * Hands a displacement to a CharacterMoveSolver and turns its answer into the object's position,
 * flags and velocity. Move keeps a fixed order: solve from the capsule's centre, place the object,
 * turn the surfaces met into hit records, push the bodies among them, then call the listeners. The
 * stored flags feed the next call, because the solver is told whether the last move ended
 * grounded. SimpleMove keeps a fall speed of its own and goes through Move as well.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/CharacterMoveSolver.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
// Most surfaces one move can touch: the up pass, four slides sideways, four down and the press.
constexpr size_t kMaxHitsPerMove = 16;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0, v.z};
}
}  // namespace

void CharacterController::Reflect(FieldVisitor& v) {
    Field(v, "slopeLimit", slopeLimit);
    Field(v, "stepOffset", stepOffset);
    Field(v, "skinWidth", skinWidth);
    Field(v, "minMoveDistance", minMoveDistance);
    Field(v, "center", center);
    Field(v, "radius", radius);
    Field(v, "height", height);
    Field(v, "pushMassLimit", pushMassLimit);
}

// The object's scale is ignored: radius and height are taken as metres, just as the solver takes
// them for its own capsule.
void CharacterController::BuildShape(const Vector3&, detail::BuiltShape& out) const {
    const float r = std::max(radius, 0.01f);
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.f, height - 2 * r));
}

ShapeKey CharacterController::shapeKey() const {
    return {{radius, height, center.x, center.y, center.z}};
}

int CharacterController::Move(const Vector3& motion) {
    const float dt = Time::deltaTime();
    Transform& t = transform();
    const Vector3 start = t.position();
    PhysicsWorld* physics = world();
    hits_.clear();
    // Without a world nothing can block the move, so it is applied whole.
    if (!physics) {
        t.SetPosition(start + motion);
        velocity_ = dt > 0 ? motion / dt : Vector3(0);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    // A move this short reports no contact and zero velocity, and it neither pushes bodies nor
    // calls listeners.
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = Vector3(0);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    const Vector3 centre = t.TransformPoint(center);
    if (solverHits_.capacity() < kMaxHitsPerMove) {  // once: moving allocates nothing after
        solverHits_.reserve(kMaxHitsPerMove);
        hits_.reserve(kMaxHitsPerMove);
    }
    CharacterMoveSolver solver(*this, *physics, solverHits_);
    // isGrounded() still answers for the previous move here, so this must come before the flags
    // are overwritten.
    const CharacterMoveSolver::Result result = solver.Move({centre, motion, dt, isGrounded()});

    // The solver works on the capsule's centre, which may lie away from the object's origin, so
    // only the displacement is carried over.
    const Vector3 end = start + (result.centre - centre);
    t.SetPosition(end);
    collisionFlags_ = result.flags;
    velocity_ = result.velocity;
    physics->SyncController(*this);

    const float length = glm::length(motion);
    const Vector3 direction = motion / length;
    for (const CharacterSweepHit& hit : solverHits_) {
        if (!hit.collider) continue;
        ControllerColliderHit record;
        record.controller = this;
        record.collider = hit.collider;
        record.rigidbody = hit.collider->attachedRigidbody();
        record.gameObject = &hit.collider->gameObject();
        // For a collider that belongs to a body the transform is the body's, while gameObject
        // stays the collider's own.
        record.transform = record.rigidbody ? &record.rigidbody->transform() : &hit.collider->transform();
        record.point = hit.point;
        record.normal = hit.normal;
        record.moveDirection = direction;
        record.moveLength = length;
        hits_.push_back(record);
    }
    PushBodies(motion, dt);
    NotifyHits();
    return collisionFlags_;
}

void CharacterController::PushBodies(const Vector3& motion, float dt) {
    // A purely vertical move has no direction along the ground, so landing on a body does not push
    // it.
    const Vector3 along = math::SafeNormalize(Horizontal(motion));
    if (along == Vector3(0) || dt <= 0) return;
    const float speed = glm::length(Horizontal(motion)) / dt;
    std::vector<Rigidbody*>& pushed = pushedScratch_;
    pushed.clear();
    for (const ControllerColliderHit& hit : hits_) {
        Rigidbody* body = hit.rigidbody;
        if (!body || body->isKinematic() || body->mass() > pushMassLimit) continue;
        // Normals point towards the capsule, so this is 1 for a body met head on and near 0 for
        // one brushed along its side.
        if (glm::dot(-hit.normal, along) < 0.1f) continue;  // only what is in the way
        // Several slides can touch the same body; it gets one push per move.
        if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        // The body is only brought up to walking speed: at 3 m/s against a body already moving at
        // 1, it gains 2. A faster one is left alone.
        const float current = glm::dot(body->velocity(), along);
        if (current < speed) body->AddForce(along * (speed - current), ForceMode::VelocityChange);
    }
}

void CharacterController::NotifyHits() {
    if (hits_.empty()) return;
    // Handles, not pointers: a listener may destroy another during the calls.
    std::vector<Ref<Component>>& listeners = listenerScratch_;
    listeners.clear();
    // Listeners are gathered before the first call, so a component added by a listener hears
    // nothing until a later move.
    for (const auto& component : gameObject().components())
        if (dynamic_cast<ControllerColliderHitListener*>(component.get()))
            listeners.emplace_back(component.get());
    for (const ControllerColliderHit& hit : hits_) {
        for (const Ref<Component>& listener : listeners) {
            // Looked up again for each hit, since an earlier call may have destroyed or disabled
            // this listener.
            Component* component = listener.get();
            if (component && component->isActiveAndEnabled())
                dynamic_cast<ControllerColliderHitListener*>(component)->OnControllerColliderHit(hit);
        }
    }
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime();
    const PhysicsWorld* physics = world();
    const float gravity = physics ? physics->gravity().y : -9.81f;
    // On the ground the fall restarts at one frame of gravity, not at zero, so the move still
    // points down and can find the floor. With a dt of 0.02 that is about -0.196 m/s; each
    // airborne frame adds as much again.
    simpleMoveFall_ = isGrounded() ? gravity * dt : simpleMoveFall_ + gravity * dt;
    // speed.y is not used. The fall is a speed, so it takes a second dt to become a displacement.
    Move(Vector3(speed.x * dt, simpleMoveFall_ * dt, speed.z * dt));
    return isGrounded();
}

namespace {
const bool registered = TypeRegistry::Add<CharacterController>().done();
}

}  // namespace platform
