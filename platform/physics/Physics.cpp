/*
 * Forwards static gameplay calls to the current physics world, which is looked up afresh on each
 * call and never cached here. Queries come back false or empty without a world, setters do
 * nothing, and the gravity and trigger settings report defaults. The ray, line and check variants
 * reduce to a few basic calls, so a change to one of those reaches its variants too.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
PhysicsWorld* world() {
    return PhysicsWorld::Find();
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      Q triggers) {
    const PhysicsWorld* w = world();
    // The null pointer stands for the hit details, which this overload has no way to return.
    return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, Q triggers) {
    const PhysicsWorld* w = world();
    return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, Q triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, Q triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, Q triggers) {
    std::vector<RaycastHit> hits;
    // Shares the buffer version, so both give the same hits in the same order; only the vector is
    // new on each call.
    RaycastNonAlloc(ray, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                             int layerMask, Q triggers) {
    // Cleared before the world is looked up, so a reused buffer never keeps hits from an earlier
    // query, even without a world.
    results.clear();
    if (const PhysicsWorld* w = world())
        w->RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers, results);
    return static_cast<int>(results.size());
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, Q triggers) {
    const PhysicsWorld* w = world();
    return w && w->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         Q triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               Q triggers) {
    std::vector<RaycastHit> hits;
    if (const PhysicsWorld* w = world())
        w->SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, Q triggers) {
    // The segment's length becomes the distance limit: from (0,0,0) to (0,3,4) it is 5. The
    // direction is passed on unnormalised, with that same length, so the limit must stay a
    // distance and not a multiple of the direction. Equal end points give a zero direction and a
    // zero limit.
    return Raycast(start, end - start, glm::length(end - start), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, Q triggers) {
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, Q triggers) {
    std::vector<Collider*> found;
    // Gathers every overlap into a temporary vector just to compare the count with zero, so
    // frequent callers may prefer OverlapSphereNonAlloc with a kept buffer. The mask is passed
    // explicitly because the defaults differ: this check skips the Ignore Raycast layer, while the
    // overlap query takes all layers.
    return OverlapSphereNonAlloc(position, radius, found, layerMask, triggers) > 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              Q triggers) {
    std::vector<Collider*> found;
    OverlapSphereNonAlloc(position, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                   int layerMask, Q triggers) {
    // As with the ray buffer, old contents go first, so the returned count covers this query
    // alone.
    results.clear();
    if (const PhysicsWorld* w = world()) w->OverlapSphere(position, radius, layerMask, triggers, results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, Q triggers) {
    std::vector<Collider*> found;
    if (const PhysicsWorld* w = world())
        w->OverlapBox(center, halfExtents, orientation, layerMask, triggers, found);
    return found;
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, Q triggers) {
    // Builds the full overlap list and tests whether it is empty; the caller's mask replaces
    // OverlapBox's wider default.
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (PhysicsWorld* w = world()) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsWorld* w = world();
    // Without a world no pair counts as ignored, and an earlier IgnoreCollision call made in that
    // state has left nothing behind.
    return w && w->GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = world()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* w = world();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity() {
    const PhysicsWorld* w = world();
    // The fallback is standard Earth gravity along negative y, so code that reads it before a
    // world exists still gets a usable value.
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& gravity) {
    // A value set without a world is dropped, not kept for later: gravity() goes on returning the
    // fallback.
    if (PhysicsWorld* w = world()) w->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* w = world();
    // True when there is no world, otherwise the world's own flag.
    return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = world()) w->queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace platform
