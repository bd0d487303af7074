#pragma once
// Put on a door, a gate or a placed ladder: when the object (with its colliders) has moved and come
// to rest, or appears or goes away, the navigation tiles it covered and covers now are rebuilt.
// Rebuilding once at rest, not every frame of a swing, keeps a door's cost to one rebuild.
#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

namespace platform {

class NavObstacle : public Component {
    HM_COMPONENT(NavObstacle)

public:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The world box around the object's colliders, as they are now.
    Bounds CurrentBounds() const;

private:
    Bounds restBounds_;
    uint32_t lastVersion_ = 0;
    bool moving_ = false;
};

}  // namespace platform
