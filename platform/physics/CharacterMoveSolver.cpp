#include "platform/physics/CharacterMoveSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

constexpr int kMaxSlides = 4;
constexpr float kMinTravel = 1e-5f;
constexpr int kMaxDepenetration = 4;
// A landing contact this close to the axis is flat ground under the capsule.
constexpr float kUnderAxis = 0.01f;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0, v.z};
}
btTransform At(const Vector3& p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}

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
    CharacterSweepHit best;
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

}  // namespace

CharacterMoveSolver::CharacterMoveSolver(const CharacterController& controller, const PhysicsWorld& world,
                                         std::vector<CharacterSweepHit>& hits)
    : controller_(controller),
      world_(world),
      hits_(hits),
      radius_(std::max(controller.radius, 0.01f)),
      capsule_(radius_, std::max(0.f, controller.height - 2 * radius_)),
      skin_(std::max(controller.skinWidth, 0.001f)),
      cosSlopeLimit_(std::cos(glm::radians(std::clamp(controller.slopeLimit, 0.f, 90.f)) + 1e-4f)),
      tanSlopeLimit_(std::tan(glm::radians(std::clamp(controller.slopeLimit, 0.f, 80.f)))) {}

CharacterMoveSolver::Result CharacterMoveSolver::Move(const Frame& frame) {
    const Vector3 freed = Depenetrate(frame.centre);
    // Pressed onto the ground it stood on: it follows the ground down, or lets go at a drop.
    const bool pressed = frame.grounded && frame.motion.y <= 0;
    const bool step = CharacterStepUp::Allowed(frame.grounded, frame.motion, controller_.stepOffset);
    hits_.clear();
    Pass pass = Solve(freed, frame.motion, step, pressed);
    if (!pass.valid) {
        hits_.clear();
        pass = Solve(freed, frame.motion, false, pressed);
    } else if (step && (pass.flags & CollisionFlags::Above)) {
        // The lifted capsule's top can meet what the standing one passes under (a door's lintel):
        // keep the step only if it got further. A wall stops both alike, so it costs no second pass.
        const size_t steppedHits = hits_.size();
        const Pass flat = Solve(freed, frame.motion, false, pressed);
        if (glm::length(Horizontal(flat.centre - freed)) > glm::length(Horizontal(pass.centre - freed)) + kMinTravel) {
            hits_.erase(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(steppedHits));
            pass = flat;
        } else {
            hits_.resize(steppedHits);
        }
    }
    Result result;
    result.centre = pass.centre;
    result.flags = pass.flags;
    result.velocity = frame.dt > 0 ? (pass.centre - frame.centre) / frame.dt : Vector3(0);
    return result;
}

Vector3 CharacterMoveSolver::Depenetrate(Vector3 centre) const {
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

// An up pass (the upward part of the motion, then the lift of a step), a side pass (the horizontal
// part, sliding along what it meets) and a down pass (the downward part plus the lift, stopping on
// walkable ground and sliding down steeper surfaces).
CharacterMoveSolver::Pass CharacterMoveSolver::Solve(const Vector3& start, const Vector3& motion,
                                                     bool allowStep, bool pressed) {
    Pass pass;
    pass.centre = start;
    if (motion.y > 0) {
        const CharacterSweepHit hit = Sweep(pass.centre, {0, motion.y, 0}, pass.centre);
        if (hit.hit) {
            pass.flags |= CollisionFlags::Above;
            hits_.push_back(hit);
        }
    }
    startFeet_ = start.y - HalfHeight();
    CharacterStepUp step(startFeet_, controller_.stepOffset, skin_);
    if (allowStep) {
        const float before = pass.centre.y;
        Sweep(pass.centre, {0, controller_.stepOffset, 0}, pass.centre);
        step.Lifted(pass.centre.y - before);
    }
    SlideSide(pass, Horizontal(motion), step.top());
    if (pressed)
        PressDown(pass, motion, step);
    else if (const float drop = std::max(-motion.y, 0.f) + step.lifted(); drop > 0)
        SlideDown(pass, drop, step);
    return pass;
}

// Sweeps the capsule by `delta` from `from`, looking skinWidth further; `to` gets where it may
// stop, skinWidth (along the surface normal) short of a hit.
CharacterSweepHit CharacterMoveSolver::Sweep(const Vector3& from, const Vector3& delta, Vector3& to) const {
    const float length = glm::length(delta);
    if (length < kMinTravel) {
        to = from;
        return {};
    }
    const Vector3 direction = delta / length;
    const float reach = length + skin_;
    ControllerSweep sweep(world_, controller_, ToBt(direction));
    world_.collisionWorld().convexSweepTest(&capsule_, At(from), At(from + direction * reach), sweep, 0.f);
    if (!sweep.best.hit) {
        to = from + delta;
        return {};
    }
    const float approach = std::max(-glm::dot(direction, sweep.best.normal), 0.1f);
    const float travel = std::clamp(sweep.best.fraction * reach - skin_ / approach, 0.f, length);
    to = from + direction * travel;
    return sweep.best;
}

// Walkable by the contact normal; when landing, also the edge of a walkable face. A landing that
// touches off the capsule's axis (a slope, a stair's nosing, the rim of a drop) holds only with
// ground within a step below the axis: past the edge of a drop there is none, and the capsule does
// not stand on that ledge, or it would roll down the rim while "grounded" and then fall.
CharacterMoveSolver::Support CharacterMoveSolver::Classify(const CharacterSweepHit& hit,
                                                           const Vector3& centre, bool landing) const {
    const bool walkableNormal = hit.normal.y >= cosSlopeLimit_;
    if (!landing) return walkableNormal ? Support::Ground : Support::Steep;
    if (!walkableNormal && (hit.normal.y <= 0.01f || !FaceUnderEdgeWalkable(hit))) return Support::Steep;
    // An edge above the feet is being stepped or rolled onto, not walked off.
    if (hit.point.y > startFeet_ + 1e-3f) return Support::Ground;
    if (glm::length(Horizontal(hit.point - centre)) < kUnderAxis) return Support::Ground;
    return GroundBelowAxis(centre, hit.point.y) ? Support::Ground : Support::Ledge;
}

bool CharacterMoveSolver::FaceUnderEdgeWalkable(const CharacterSweepHit& hit) const {
    const Vector3 inward = -math::SafeNormalize(Horizontal(hit.normal));
    const Vector3 from = hit.point + inward * 0.02f + math::kUp * 0.05f;
    const Vector3 to = from - math::kUp * 0.1f;
    GroundRay ray(world_, controller_, ToBt(from), ToBt(to));
    world_.collisionWorld().rayTest(ToBt(from), ToBt(to), ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= cosSlopeLimit_;
}

bool CharacterMoveSolver::GroundBelowAxis(const Vector3& centre, float edgeHeight) const {
    // From a little above: a ray that starts on a face does not see it.
    const Vector3 from(centre.x, edgeHeight + 0.05f, centre.z);
    const Vector3 to = from - math::kUp * (0.05f + controller_.stepOffset + skin_);
    GroundRay ray(world_, controller_, ToBt(from), ToBt(to));
    world_.collisionWorld().rayTest(ToBt(from), ToBt(to), ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= cosSlopeLimit_;
}

bool CharacterMoveSolver::OnTop(const CharacterSweepHit& hit, const Vector3& centre) const {
    const float topSphere = centre.y + HalfHeight() - radius_;
    return hit.point.y > topSphere && hit.normal.y < 0;
}

float CharacterMoveSolver::HalfHeight() const {
    return std::max(controller_.height * 0.5f, radius_);
}

void CharacterMoveSolver::SlideSide(Pass& pass, Vector3 remaining, float stepTop) {
    const Vector3 wanted = remaining;
    Vector3 firstPlane(0);
    Vector3& p = pass.centre;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > kMinTravel; ++i) {
        Vector3 next;
        const CharacterSweepHit hit = Sweep(p, remaining, next);
        remaining -= next - p;
        p = next;
        if (!hit.hit) break;
        hits_.push_back(hit);
        Vector3 plane = hit.normal;
        if (Classify(hit, p, false) != Support::Ground || hit.point.y > stepTop) {
            pass.flags |= OnTop(hit, p) ? CollisionFlags::Above : CollisionFlags::Sides;
            plane = math::SafeNormalize(Horizontal(hit.normal));  // walls are walls all the way up
            if (plane == Vector3(0)) break;
        }
        remaining = SlideAlong(remaining, plane, firstPlane);
        firstPlane = plane;
        if (glm::dot(remaining, wanted) <= 0) break;  // never back out of a corner
    }
}

// Falling, or pressed down a surface too steep to stand on.
void CharacterMoveSolver::SlideDown(Pass& pass, float drop, const CharacterStepUp& step) {
    Vector3 remaining(0, -drop, 0);
    Vector3 firstPlane(0);
    Vector3& p = pass.centre;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > kMinTravel; ++i) {
        Vector3 next;
        const CharacterSweepHit hit = Sweep(p, remaining, next);
        remaining -= next - p;
        p = next;
        if (!hit.hit) break;
        if (step.LandsTooHigh(hit.point.y)) {  // landed on something taller than a step
            pass.valid = false;
            return;
        }
        if (Classify(hit, p, true) == Support::Ground) {
            pass.flags |= CollisionFlags::Below;
            hits_.push_back(hit);
            return;
        }
        if (step.stepped() && i == 0) {  // a step up onto a slope too steep: take the move without it
            pass.valid = false;
            return;
        }
        hits_.push_back(hit);
        pass.flags |= CollisionFlags::Sides;
        remaining = SlideAlong(remaining, hit.normal, firstPlane);
        firstPlane = hit.normal;
        if (remaining.y >= 0) break;
    }
}

// On the ground: down to ground within a step (plus what the steepest walkable slope falls over
// this move), whatever the push; where the ground falls away further, or only the edge of a drop
// is left under the capsule, it lets go at its height, so the fall starts there and from rest.
void CharacterMoveSolver::PressDown(Pass& pass, const Vector3& motion, const CharacterStepUp& step) {
    const float slopeFall = glm::length(Horizontal(motion)) * tanSlopeLimit_;
    // At least the skin, or a controller without a step offset would let go of flat ground.
    const float reach = std::max(step.lifted() + controller_.stepOffset + slopeFall, skin_);
    Vector3 next;
    const CharacterSweepHit hit = Sweep(pass.centre, {0, -reach, 0}, next);
    if (!hit.hit) {
        if (step.stepped()) pass.valid = false;  // lifted over nothing: the move without the step
        return;
    }
    if (step.LandsTooHigh(hit.point.y)) {
        pass.valid = false;
        return;
    }
    switch (Classify(hit, next, true)) {
        case Support::Ground:
            pass.centre = next;
            pass.flags |= CollisionFlags::Below;
            hits_.push_back(hit);
            return;
        case Support::Ledge:
            if (step.stepped()) pass.valid = false;
            return;
        case Support::Steep:
            SlideDown(pass, std::max(-motion.y, 0.f) + step.lifted(), step);
            return;
    }
}

// Along the plane; in the crease of two planes, along their line.
Vector3 CharacterMoveSolver::SlideAlong(const Vector3& motion, const Vector3& plane,
                                        const Vector3& previous) {
    if (previous != Vector3(0)) {
        const Vector3 crease = glm::cross(previous, plane);
        if (glm::length(crease) > 1e-3f && glm::dot(motion, previous) < 0) {
            const Vector3 line = glm::normalize(crease);
            return line * glm::dot(motion, line);
        }
    }
    return motion - plane * glm::dot(motion, plane);
}

}  // namespace platform
