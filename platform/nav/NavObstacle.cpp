/*
 * Notices movement by comparing the transform's version from frame to frame, and reports the
 * affected box to Navigation::MarkDirty. OnEnable stores the box at rest, LateUpdate waits for the
 * first frame without a change, and OnDisable reports the stored box again.
 */
#include "platform/nav/NavObstacle.h"

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<NavObstacle>().done();

Bounds Union(const Bounds& a, const Bounds& b) {
    const Vector3 low = glm::min(a.min(), b.min()), high = glm::max(a.max(), b.max());
    return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}
}  // namespace

Bounds NavObstacle::CurrentBounds() const {
    NavGeometry geometry;
    std::vector<Collider*> colliders;
    gameObject().GetComponentsInChildren(colliders);
    for (const Collider* collider : colliders) geometry.AddCollider(*collider);
    // Without collider geometry the box is a single point at the object's position.
    if (geometry.empty()) return Bounds{transform().position(), Vector3(0)};
    return geometry.bounds();
}

void NavObstacle::OnEnable() {
    restBounds_ = CurrentBounds();
    lastVersion_ = transform().version();
    moving_ = false;
    Navigation::MarkDirty(restBounds_);
}

void NavObstacle::OnDisable() {
    Navigation::MarkDirty(restBounds_);
}

void NavObstacle::LateUpdate() {
    const uint32_t version = transform().version();
    if (version != lastVersion_) {
        lastVersion_ = version;
        moving_ = true;
        return;
    }
    if (!moving_) return;
    moving_ = false;
    const Bounds now = CurrentBounds();
    // The old box must be included, or the tiles the object has left would keep its hole.
    Navigation::MarkDirty(Union(restBounds_, now));
    restBounds_ = now;
}

}  // namespace platform
