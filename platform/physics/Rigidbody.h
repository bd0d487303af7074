#pragma once
// A simulated body. Its colliders are the colliders on its object and below (down to another
// body). Every fixed step the body's pose is written to the transform; a transform moved by
// gameplay code teleports the body (its velocity is kept).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace platform {

class PhysicsWorld;
namespace detail {
struct BodyBinding;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags for Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14;
inline constexpr int FreezeRotation = 112;
inline constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
    HM_COMPONENT(Rigidbody)

public:
    void Reflect(FieldVisitor& v) override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }  // linear damping per second
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Moved only by code (transform or MovePosition), pushes dynamic bodies, ignores forces.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // radians per second
    void SetMaxAngularVelocity(float value) { maxAngularVelocity_ = value < 0 ? 0 : value; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second, about world axes
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 position() const;
    Quaternion rotation() const;
    // Places the body (and its transform) now.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position`, fading linearly to nothing at `radius` (0: no fall-off). The
    // push comes from `upwardsModifier` below the centre, which lifts bodies as well.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    detail::BodyBinding* binding() const { return binding_; }

private:
    friend class PhysicsWorld;
    void ApplyProperties();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    float maxAngularVelocity_ = 7;

    PhysicsWorld* world_ = nullptr;
    detail::BodyBinding* binding_ = nullptr;
};

}  // namespace platform

HM_ENUM_NAMES(platform::CollisionDetectionMode, "Discrete", "Continuous");
