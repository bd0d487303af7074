#pragma once
// The physics service: a Bullet world stepped once per engine fixed step. Each step it
//   1. syncs: transforms moved by gameplay code teleport their colliders and bodies, changed
//      collider fields rebuild their shapes, changed layers and trigger flags re-file the collider;
//   2. applies drag and steps the simulation;
//   3. writes the poses of awake dynamic bodies back to their transforms;
//   4. reports contacts: OnTriggerExit, then OnTriggerEnter, then OnCollisionEnter, to every live
//      component of each collider's object (and of its body's object when that is another one).
// Create one after the engine (`platform::PhysicsWorld physics;`); it adds itself to the engine's
// services and adopts the colliders and bodies that already exist.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btCollisionWorld;
class btCollisionObject;

namespace platform {

class Collider;
class Rigidbody;
class CharacterController;
namespace detail {
struct ObjectEntry;
}

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine = Engine::current());
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, or nullptr.
    static PhysicsWorld* Find();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true;

    // Layer rules: pairs of layers that never touch (all touch by default).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Two colliders that never touch; for a collider of a body the rule covers the whole body.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // ---- Queries (results sorted nearest first where there are several) ----------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers) const;
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers) const;
    void SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                       int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) const;
    void OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out) const;
    void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                    int layerMask, QueryTriggerInteraction triggers, std::vector<Collider*>& out) const;
    bool RaycastCollider(const Collider& collider, const Vector3& origin, const Vector3& direction,
                         float maxDistance, RaycastHit& hit) const;

    // Brings the world in step with transforms and collider fields now (the step does it anyway).
    void SyncTransforms();

    void FixedStep(float fixedDeltaTime) override;
    void AfterUpdate() override;

    // ---- For colliders, bodies and the controller --------------------------------------------
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Re-applies a body's mass, gravity, kinematic flag and constraints.
    void ApplyBodyProperties(Rigidbody& body);
    // Places the body's Bullet object at its transform now.
    void TeleportBody(Rigidbody& body);
    Bounds ColliderBounds(const Collider& collider) const;
    btCollisionWorld& collisionWorld() const;
    // Whether the controller's capsule is stopped by this object.
    bool BlocksController(const CharacterController& controller, const btCollisionObject& object) const;
    // Moves the controller's own object to its transform (after a move).
    void SyncController(CharacterController& controller);

private:
    struct Impl;
    bool Ignored(uint64_t a, uint64_t b) const;
    uint64_t OwnerId(const Collider& collider) const;

    Engine* engine_;
    Vector3 gravity_{0, -9.81f, 0};
    uint32_t layerCollides_[32];
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
