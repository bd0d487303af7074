/*
 * Lets gameplay code steer one Bullet body through a component. Settings are kept in plain fields
 * and handed to the physics world by ApplyProperties, while velocity, forces and sleep state go
 * straight to the Bullet object held by binding_. Without a binding, reads fall back to zero or to
 * the transform, and pushes do nothing. Kinematic bodies also ignore velocity writes, forces,
 * Sleep and WakeUp; they are moved through MovePosition and MoveRotation.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

using bullet::ToBt;
using bullet::ToGlm;

void Rigidbody::Reflect(FieldVisitor& v) {
    Field(v, "mass", mass_);
    Field(v, "drag", drag_);
    Field(v, "angularDrag", angularDrag_);
    Field(v, "useGravity", useGravity_);
    Field(v, "isKinematic", isKinematic_);
    Field(v, "constraints", constraints_);
    Field(v, "collisionDetectionMode", collisionDetection_);
    Field(v, "maxAngularVelocity", maxAngularVelocity_);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Register(*this);
}

void Rigidbody::OnDisable() {
    // Uses the stored world rather than Find(), so the body leaves the world it joined even if
    // another one is current by now.
    if (world_) world_->Unregister(*this);
}

void Rigidbody::ApplyProperties() {
    // With no world, a setter only stores its value in the field.
    if (world_) world_->ApplyBodyProperties(*this);
}

void Rigidbody::SetMass(float mass) {
    // Keeps the mass above zero, since a zero mass means a static body to Bullet. Zero, negative
    // and NaN input all become 1e-7.
    mass_ = mass > 1e-7f ? mass : 1e-7f;
    ApplyProperties();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    ApplyProperties();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    ApplyProperties();
}

void Rigidbody::SetConstraints(int flags) {
    constraints_ = flags;
    ApplyProperties();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    ApplyProperties();
}

Vector3 Rigidbody::velocity() const {
    return binding_ ? ToGlm(binding_->body->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!binding_ || isKinematic_) return;
    // Bullet does not apply the linear factor in this setter, so it is multiplied in here: a
    // factor of (1, 0, 1) turns (3, 5, 2) into (3, 0, 2).
    binding_->body->setLinearVelocity(ToBt(velocity) * binding_->body->getLinearFactor());
    // Setting a velocity does not wake a sleeping Bullet body, so it is activated explicitly.
    binding_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return binding_ ? ToGlm(binding_->body->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!binding_ || isKinematic_) return;
    binding_->body->setAngularVelocity(ToBt(velocity) * binding_->body->getAngularFactor());
    binding_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    // Reads the simulated pose, which can differ from the transform until the step writes it back.
    return binding_ ? ToGlm(binding_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return binding_ ? ToGlm(binding_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    // The transform must be set first, because TeleportBody places the Bullet object from it. The
    // body jumps there at once, without sweeping the path between.
    transform().SetPosition(position);
    if (world_) world_->TeleportBody(*this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
    if (world_) world_->TeleportBody(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!binding_ || isKinematic_) return;
    btRigidBody& body = *binding_->body;
    body.activate(true);
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it. Forces add up until the
            // step; impulses change the velocity immediately. For VelocityChange with mass 2, an
            // input of 3 becomes impulse 6 and adds 3 to the velocity.
            body.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(f * mass_);
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!binding_ || isKinematic_) return;
    btRigidBody& body = *binding_->body;
    body.activate(true);
    const btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia, as their names say.
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    // Rotates the diagonal local inertia into world space (R * I * R^T), so that Bullet's inverse
    // inertia cancels it in the Acceleration case.
    const btMatrix3x3 inertiaWorld = basis.scaled(body.getLocalInertia()) * basis.transpose();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body.applyTorque(inertiaWorld * t);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Writes the velocity directly, so the angular factor must be applied by hand; the
            // torque calls apply it themselves.
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& at, ForceMode mode) {
    if (!binding_ || isKinematic_) return;
    btRigidBody& body = *binding_->body;
    body.activate(true);
    // Bullet expects a world-axis offset from the body's origin, not a world point. The push also
    // adds the torque arm x force.
    const btVector3 arm = ToBt(at) - body.getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(f * mass_, arm);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& at, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!binding_ || isKinematic_) return;
    const Vector3 centre = position();
    const float distance = glm::length(centre - at);
    // A radius of zero or less means no range limit and no falloff.
    if (radius > 0 && distance > radius) return;
    Vector3 from = at;
    // Lowering the source tilts the push upwards. Only the direction uses this point; range and
    // falloff are still measured from the real one.
    from.y -= upwardsModifier;
    Vector3 direction = math::SafeNormalize(centre - from);
    if (direction == Vector3(0)) direction = math::kUp;
    // Falls linearly to zero at the edge: radius 10, distance 4 and force 500 give a factor of 0.6
    // and a push of 300.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    if (binding_ && !isKinematic_) {
        // Clears both velocities so the body does not resume its old motion when woken.
        binding_->body->setLinearVelocity(btVector3(0, 0, 0));
        binding_->body->setAngularVelocity(btVector3(0, 0, 0));
        binding_->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (binding_ && !isKinematic_) binding_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return binding_ && !isKinematic_ && binding_->body->getActivationState() == ISLAND_SLEEPING;
}

namespace {
// Registration is a side effect of initialising this constant, so TypeRegistry::Add must work
// during static initialisation.
const bool registered = TypeRegistry::Add<Rigidbody>()
                            .Method("Sleep", &Rigidbody::Sleep)
                            .Method("WakeUp", &Rigidbody::WakeUp)
                            .Method("SetIsKinematic", &Rigidbody::SetIsKinematic)
                            .Method("SetUseGravity", &Rigidbody::SetUseGravity)
                            .done();
}

}  // namespace platform
