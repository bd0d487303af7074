#pragma once
// Queries and rules of the current engine's physics world, as gameplay code calls them. Without a
// world every query finds nothing. Masks are layer bit masks (LayerMask converts); the default mask
// skips the "Ignore Raycast" layer. Queries see colliders where the last sync left them (each fixed
// step and after the frame's updates; SyncTransforms() for now). A query that starts inside a
// collider does not report that collider, except OverlapSphere/OverlapBox/CheckSphere, which report
// everything they touch.
#include <limits>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int DefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr int AllLayers = LayerMask::kEverything;
    static constexpr int IgnoreRaycastLayer = 1 << LayerMask::kIgnoreRaycastLayer;
    using Q = QueryTriggerInteraction;

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        Q triggers = Q::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        Q triggers = Q::UseGlobal);
    // Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers,
                                              Q triggers = Q::UseGlobal);
    // The same into a caller's buffer (no allocation once it has grown); returns the count.
    static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results,
                               float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                               Q triggers = Q::UseGlobal);

    // The sphere swept from `origin`; hit.distance is how far its centre travelled.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                           Q triggers = Q::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 Q triggers = Q::UseGlobal);

    // A ray from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         Q triggers = Q::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);

    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            Q triggers = Q::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int layerMask = AllLayers, Q triggers = Q::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                     int layerMask = AllLayers, Q triggers = Q::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                             int layerMask = AllLayers, Q triggers = Q::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                         int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);

    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();
};

}  // namespace platform
