#pragma once
#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

// The colliders of built scenery: static boxes on the building part's own object. Kept apart from
// the mesh code, since the physics and render headers each bring a Bounds of their own.
class StaticBoxes {
public:
    // A box collider on `object` spanning `min` to `max` in its frame; no body, so it is static.
    static void Add(platform::GameObject& object, const platform::Vector3& min, const platform::Vector3& max);
};
