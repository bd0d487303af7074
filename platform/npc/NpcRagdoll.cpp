#include "platform/npc/NpcRagdoll.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectCloner.h"
#include "platform/npc/NpcFigure.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
// Kilograms per part, in the figure's part order: torso, head, arms, legs.
constexpr float kPartMass[NpcFigure::kPartCount] = {30, 5, 4, 4, 9, 9};

btDynamicsWorld* DynamicsOf(PhysicsWorld* world) {
    return world ? dynamic_cast<btDynamicsWorld*>(&world->collisionWorld()) : nullptr;
}

bool IsPivot(const NpcFigure& figure, const GameObject& object) {
    for (const NpcFigure::Part& part : figure.parts())
        if (part.pivot && &part.pivot->gameObject() == &object) return true;
    return false;
}

// The part's looks (its box, the eyes on the head) copied onto its body, where they were, so the
// body is seen as the figure it replaces; the limbs joined to the part get bodies of their own.
void DressBody(GameObject& piece, const NpcFigure& figure, const NpcFigure::Part& part) {
    for (const auto& child : part.pivot->gameObject().children()) {
        if (IsPivot(figure, *child)) continue;
        const Transform& from = child->transform();
        GameObject* copy = ObjectCloner::Clone(*child, &piece);
        copy->transform().SetPositionAndRotation(from.position(), from.rotation());
        copy->transform().SetLocalScale(from.lossyScale());
    }
}
}  // namespace

NpcRagdoll::NpcRagdoll() = default;

NpcRagdoll::~NpcRagdoll() {
    RemoveJoints();
}

Rigidbody* NpcRagdoll::torso() const {
    return bodies_.empty() ? nullptr : bodies_.front().get();
}

void NpcRagdoll::Activate(GameObject& owner, const NpcFigure& figure, const Vector3& impulse) {
    Clear();
    world_ = PhysicsWorld::Find();
    GameObject* root = GameObject::Create("Ragdoll", &owner);
    root_ = root;
    for (int i = 0; i < NpcFigure::kPartCount; ++i) {
        const NpcFigure::Part& part = figure.parts()[i];
        GameObject* piece = GameObject::Create(part.pivot->gameObject().name(), root);
        piece->transform().SetPositionAndRotation(part.shape->position(), part.shape->rotation());
        auto* body = piece->AddComponent<Rigidbody>();
        body->SetMass(kPartMass[i]);
        body->SetAngularDrag(0.5f);
        piece->AddComponent<BoxCollider>()->size = part.shape->lossyScale();
        DressBody(*piece, figure, part);
        bodies_.emplace_back(body);
    }
    btDynamicsWorld* dynamics = DynamicsOf(world_);
    if (dynamics) {
        // Neck, shoulders and hips: each limb hangs from the torso at its joint.
        btRigidBody* torsoBody = bodies_[NpcFigure::kTorso]->binding()->body.get();
        for (int i = NpcFigure::kHead; i < NpcFigure::kPartCount; ++i) {
            btRigidBody* limb = bodies_[static_cast<size_t>(i)]->binding()->body.get();
            const btVector3 joint = bullet::ToBt(figure.JointPosition(static_cast<NpcFigure::PartIndex>(i)));
            auto constraint = std::make_unique<btPoint2PointConstraint>(
                *torsoBody, *limb, torsoBody->getWorldTransform().inverse() * joint,
                limb->getWorldTransform().inverse() * joint);
            dynamics->addConstraint(constraint.get(), true);  // joined parts do not collide
            joints_.push_back(std::move(constraint));
        }
    }
    bodies_.front()->AddForce(impulse, ForceMode::Impulse);
}

void NpcRagdoll::RemoveJoints() {
    // The world may already be gone (the engine shutting down after it): then only free them.
    btDynamicsWorld* dynamics = world_ && PhysicsWorld::Find() == world_ ? DynamicsOf(world_) : nullptr;
    for (auto& joint : joints_)
        if (dynamics) dynamics->removeConstraint(joint.get());
    joints_.clear();
}

void NpcRagdoll::Clear() {
    RemoveJoints();
    bodies_.clear();
    if (GameObject* root = root_.get()) {
        root->SetActive(false);
        Engine::current().Destroy(root);
    }
    root_ = nullptr;
}

}  // namespace platform
