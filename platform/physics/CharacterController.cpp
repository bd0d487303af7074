#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

constexpr int kMaxSlides = 4;
constexpr float kMinTravel = 1e-5f;
constexpr int kMaxDepenetration = 4;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0, v.z};
}
btTransform At(const Vector3& p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}

struct SweepHit {
    bool hit = false;
    float fraction = 1;
    Vector3 point{0};
    Vector3 normal{0};
    Collider* collider = nullptr;
};

// The nearest blocking surface ahead; contacts the capsule is already leaving are ignored.
struct ControllerSweep final : btCollisionWorld::ConvexResultCallback {
    ControllerSweep(const PhysicsWorld& w, const CharacterController& c, const btVector3& direction)
        : world(w), controller(c), motion(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.BlocksController(controller,
                                      *static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(motion) >= 0 || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        const detail::ObjectEntry* entry = detail::EntryOf(result.m_hitCollisionObject);
        const int child = entry && !entry->collider && result.m_localShapeInfo
                              ? result.m_localShapeInfo->m_triangleIndex
                              : -1;
        m_closestHitFraction = result.m_hitFraction;
        best = {true, result.m_hitFraction, ToGlm(result.m_hitPointLocal), math::SafeNormalize(ToGlm(normal)),
                detail::ColliderOf(result.m_hitCollisionObject, child)};
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    const CharacterController& controller;
    btVector3 motion;
    SweepHit best;
};

// The deepest penetration into static or kinematic geometry, as the push that resolves it.
struct PenetrationProbe final : btCollisionWorld::ContactResultCallback {
    PenetrationProbe(const PhysicsWorld& w, const CharacterController& c, const btCollisionObject& p)
        : world(w), controller(c), probe(&p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const detail::ObjectEntry* entry = detail::EntryOf(object);
        return entry && entry->motion != detail::Motion::Dynamic &&
               world.BlocksController(controller, *object);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth <= deepest) return 0;
        // Bullet's normal points from the second object toward the first.
        const btVector3 outward =
            wrap0->getCollisionObject() == probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        deepest = depth;
        push = ToGlm(outward) * depth;
        return 0;
    }

    const PhysicsWorld& world;
    const CharacterController& controller;
    const btCollisionObject* probe;
    float deepest = 0;
    Vector3 push{0};
};

struct GroundRay final : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const PhysicsWorld& w, const CharacterController& c, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), world(w), controller(c) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.BlocksController(controller,
                                      *static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    const PhysicsWorld& world;
    const CharacterController& controller;
};

// One move: an up pass (the upward part of the motion, then the step offset), a side pass (the
// horizontal part, sliding along what it meets) and a down pass (the downward part plus the step
// taken, stopping on walkable ground and sliding down steeper surfaces).
class MoveSolver {
public:
    struct Result {
        Vector3 centre{0};
        int flags = CollisionFlags::None;
        bool valid = true;
        std::vector<SweepHit> hits;
    };

    MoveSolver(const CharacterController& controller, const PhysicsWorld& world)
        : controller_(controller),
          world_(world),
          radius_(std::max(controller.radius, 0.01f)),
          capsule_(radius_, std::max(0.f, controller.height - 2 * radius_)),
          skin_(std::max(controller.skinWidth, 0.001f)),
          cosSlopeLimit_(std::cos(glm::radians(std::clamp(controller.slopeLimit, 0.f, 90.f)) + 1e-4f)) {}

    Vector3 Depenetrate(Vector3 centre) const {
        for (int i = 0; i < kMaxDepenetration; ++i) {
            btCollisionObject probe;
            probe.setCollisionShape(const_cast<btCapsuleShape*>(&capsule_));
            probe.setWorldTransform(At(centre));
            PenetrationProbe result(world_, controller_, probe);
            world_.collisionWorld().contactTest(&probe, result);
            if (result.deepest <= 1e-4f) break;
            centre += result.push + math::SafeNormalize(result.push) * 1e-3f;
        }
        return centre;
    }

    Result Solve(const Vector3& start, const Vector3& motion, bool allowStep, bool snap) const {
        Result r;
        Vector3 p = start;
        if (motion.y > 0) {
            const SweepHit hit = Sweep(p, {0, motion.y, 0}, p);
            if (hit.hit) {
                r.flags |= CollisionFlags::Above;
                r.hits.push_back(hit);
            }
        }
        float stepped = 0;
        if (allowStep) {
            const float before = p.y;
            Sweep(p, {0, controller_.stepOffset, 0}, p);
            stepped = p.y - before;
        }
        // Only ledges up to the step offset above the feet can be rolled onto.
        const float stepTop = start.y - HalfHeight() + controller_.stepOffset + skin_ + 1e-3f;
        SlideSide(p, Horizontal(motion), stepTop, r);
        const float drop = std::max(-motion.y, 0.f) + stepped;
        if (drop > 0) SlideDown(p, drop, stepped > 0, stepTop, r);
        if (!r.valid) return r;
        if (snap && !(r.flags & CollisionFlags::Below)) Snap(p, r);
        r.centre = p;
        return r;
    }

private:
    // Sweeps the capsule by `delta` from `from`, looking skinWidth further; `to` gets where it may
    // stop, skinWidth (along the surface normal) short of a hit.
    SweepHit Sweep(const Vector3& from, const Vector3& delta, Vector3& to) const {
        const float length = glm::length(delta);
        if (length < kMinTravel) {
            to = from;
            return {};
        }
        const Vector3 direction = delta / length;
        const float reach = length + skin_;
        ControllerSweep sweep(world_, controller_, ToBt(direction));
        world_.collisionWorld().convexSweepTest(&capsule_, At(from), At(from + direction * reach), sweep,
                                                0.f);
        if (!sweep.best.hit) {
            to = from + delta;
            return {};
        }
        const float approach = std::max(-glm::dot(direction, sweep.best.normal), 0.1f);
        const float travel = std::clamp(sweep.best.fraction * reach - skin_ / approach, 0.f, length);
        to = from + direction * travel;
        return sweep.best;
    }

    // Walkable by the contact normal, or (landing only) by the face under an edge the capsule rests on.
    bool Walkable(const SweepHit& hit, bool landing) const {
        if (hit.normal.y >= cosSlopeLimit_) return true;
        if (!landing || hit.normal.y <= 0.01f) return false;
        const Vector3 inward = -math::SafeNormalize(Horizontal(hit.normal));
        const Vector3 from = hit.point + inward * 0.02f + math::kUp * 0.05f;
        const Vector3 to = from - math::kUp * 0.1f;
        GroundRay ray(world_, controller_, ToBt(from), ToBt(to));
        world_.collisionWorld().rayTest(ToBt(from), ToBt(to), ray);
        return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= cosSlopeLimit_;
    }

    bool OnTop(const SweepHit& hit, const Vector3& centre) const {
        const float topSphere = centre.y + HalfHeight() - radius_;
        return hit.point.y > topSphere && hit.normal.y < 0;
    }

    float HalfHeight() const { return std::max(controller_.height * 0.5f, radius_); }

    void SlideSide(Vector3& p, Vector3 remaining, float stepTop, Result& r) const {
        const Vector3 wanted = remaining;
        Vector3 firstPlane(0);
        for (int i = 0; i < kMaxSlides && glm::length(remaining) > kMinTravel; ++i) {
            Vector3 next;
            const SweepHit hit = Sweep(p, remaining, next);
            remaining -= next - p;
            p = next;
            if (!hit.hit) break;
            r.hits.push_back(hit);
            Vector3 plane = hit.normal;
            if (!Walkable(hit, false) || hit.point.y > stepTop) {
                r.flags |= OnTop(hit, p) ? CollisionFlags::Above : CollisionFlags::Sides;
                plane = math::SafeNormalize(Horizontal(hit.normal));  // walls are walls all the way up
                if (plane == Vector3(0)) break;
            }
            remaining = SlideAlong(remaining, plane, firstPlane);
            firstPlane = plane;
            if (glm::dot(remaining, wanted) <= 0) break;  // never back out of a corner
        }
    }

    void SlideDown(Vector3& p, float drop, bool stepped, float stepTop, Result& r) const {
        Vector3 remaining(0, -drop, 0);
        Vector3 firstPlane(0);
        for (int i = 0; i < kMaxSlides && glm::length(remaining) > kMinTravel; ++i) {
            Vector3 next;
            const SweepHit hit = Sweep(p, remaining, next);
            remaining -= next - p;
            p = next;
            if (!hit.hit) break;
            if (stepped && hit.point.y > stepTop) {  // landed on something taller than a step
                r.valid = false;
                return;
            }
            if (Walkable(hit, true)) {
                r.flags |= CollisionFlags::Below;
                r.hits.push_back(hit);
                return;
            }
            if (stepped && i == 0) {  // a step up onto a slope too steep: take the move without the step
                r.valid = false;
                return;
            }
            r.hits.push_back(hit);
            r.flags |= CollisionFlags::Sides;
            remaining = SlideAlong(remaining, hit.normal, firstPlane);
            firstPlane = hit.normal;
            if (remaining.y >= 0) break;
        }
    }

    // Keeps a character that walks down steps or slopes on the ground.
    void Snap(Vector3& p, Result& r) const {
        Vector3 next;
        const SweepHit hit = Sweep(p, {0, -controller_.stepOffset, 0}, next);
        if (!hit.hit || !Walkable(hit, true)) return;
        p = next;
        r.flags |= CollisionFlags::Below;
        r.hits.push_back(hit);
    }

    // Along the plane; in the crease of two planes, along their line.
    static Vector3 SlideAlong(const Vector3& motion, const Vector3& plane, const Vector3& previous) {
        if (previous != Vector3(0)) {
            const Vector3 crease = glm::cross(previous, plane);
            if (glm::length(crease) > 1e-3f && glm::dot(motion, previous) < 0) {
                const Vector3 line = glm::normalize(crease);
                return line * glm::dot(motion, line);
            }
        }
        return motion - plane * glm::dot(motion, plane);
    }

    const CharacterController& controller_;
    const PhysicsWorld& world_;
    float radius_;
    btCapsuleShape capsule_;
    float skin_;
    float cosSlopeLimit_;
};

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
    if (!physics) {
        t.SetPosition(start + motion);
        velocity_ = dt > 0 ? motion / dt : Vector3(0);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = Vector3(0);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    const MoveSolver solver(*this, *physics);
    const Vector3 centre = t.TransformPoint(center);
    const Vector3 freed = solver.Depenetrate(centre);
    const bool wasGrounded = isGrounded();
    const bool walking = glm::length(Horizontal(motion)) > kMinTravel;
    const bool snap = wasGrounded && motion.y <= 0;
    MoveSolver::Result result = solver.Solve(freed, motion, walking && wasGrounded && stepOffset > 0, snap);
    if (!result.valid) result = solver.Solve(freed, motion, false, snap);

    const Vector3 end = start + (result.centre - centre);
    t.SetPosition(end);
    collisionFlags_ = result.flags;
    velocity_ = dt > 0 ? (end - start) / dt : Vector3(0);
    physics->SyncController(*this);

    const float length = glm::length(motion);
    const Vector3 direction = motion / length;
    for (const SweepHit& hit : result.hits) {
        if (!hit.collider) continue;
        ControllerColliderHit record;
        record.controller = this;
        record.collider = hit.collider;
        record.rigidbody = hit.collider->attachedRigidbody();
        record.gameObject = &hit.collider->gameObject();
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
    const Vector3 along = math::SafeNormalize(Horizontal(motion));
    if (along == Vector3(0) || dt <= 0) return;
    const float speed = glm::length(Horizontal(motion)) / dt;
    std::vector<Rigidbody*>& pushed = pushedScratch_;
    pushed.clear();
    for (const ControllerColliderHit& hit : hits_) {
        Rigidbody* body = hit.rigidbody;
        if (!body || body->isKinematic() || body->mass() > pushMassLimit) continue;
        if (glm::dot(-hit.normal, along) < 0.1f) continue;  // only what is in the way
        if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        const float current = glm::dot(body->velocity(), along);
        if (current < speed) body->AddForce(along * (speed - current), ForceMode::VelocityChange);
    }
}

void CharacterController::NotifyHits() {
    if (hits_.empty()) return;
    // Handles, not pointers: a listener may destroy another during the calls.
    std::vector<Ref<Component>>& listeners = listenerScratch_;
    listeners.clear();
    for (const auto& component : gameObject().components())
        if (dynamic_cast<ControllerColliderHitListener*>(component.get()))
            listeners.emplace_back(component.get());
    for (const ControllerColliderHit& hit : hits_) {
        for (const Ref<Component>& listener : listeners) {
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
    simpleMoveFall_ = isGrounded() ? gravity * dt : simpleMoveFall_ + gravity * dt;
    Move(Vector3(speed.x * dt, simpleMoveFall_ * dt, speed.z * dt));
    return isGrounded();
}

namespace {
const bool registered = TypeRegistry::Add<CharacterController>().done();
}

}  // namespace platform
