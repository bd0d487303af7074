#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

class Collider;
class GameObject;

// The triangles that walls and floors are made of, in world space, gathered from the static
// colliders of the scene (or of one subtree). Solid shapes are wound outwards, so a triangle
// faces up exactly when its normal does.
class NavGeometry {
public:
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle

    // Every collider that stands still and blocks: no triggers, no character controllers, none
    // on a body (moving crates and ragdolls are not floor). `root` null: all loaded scenes.
    static void Collect(const GameObject* root, int layerMask, NavGeometry& out);
    // Whether the navigation mesh takes this collider into account.
    static bool Counts(const Collider& collider, int layerMask);

    void AddCollider(const Collider& collider);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void Clear();
    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    Bounds bounds() const;

private:
    int AddVertex(const Vector3& v);
};

}  // namespace platform
