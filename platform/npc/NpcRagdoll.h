#pragma once
// A dead agent's body: one Bullet body per part of its figure, in the pose the figure had and
// looking as the part did, joined at the neck, shoulders and hips, and pushed by the blow that
// killed it.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class btTypedConstraint;
class btDynamicsWorld;

namespace platform {

class GameObject;
class NpcFigure;
class PhysicsWorld;
class Rigidbody;

class NpcRagdoll {
public:
    NpcRagdoll();
    ~NpcRagdoll();
    NpcRagdoll(const NpcRagdoll&) = delete;
    NpcRagdoll& operator=(const NpcRagdoll&) = delete;

    // Builds the bodies under `owner` and pushes the torso by `impulse` (newton seconds).
    void Activate(GameObject& owner, const NpcFigure& figure, const Vector3& impulse);
    // Removes the joints and destroys the bodies.
    void Clear();
    // The joints must leave the world before the bodies do (an agent disabled or destroyed).
    void RemoveJoints();

    bool active() const { return root_.get() != nullptr; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int jointCount() const { return static_cast<int>(joints_.size()); }
    Rigidbody* torso() const;

private:
    Ref<GameObject> root_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace platform
