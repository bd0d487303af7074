#pragma once
#include <memory>
#include <string_view>

#include "platform/render/Mesh.h"

namespace platform {

// Generated meshes, centred on the origin, with UVs that wrap each surface once:
//   Box       1 x 1 x 1, each face 0..1
//   Sphere    radius 0.5, u around (from +z toward -x), v from bottom to top
//   Cylinder  radius 0.5, height 2, sides like the sphere, caps mapped flat
//   Capsule   radius 0.5, height 2, v along the height
//   Plane     10 x 10 facing up, 10 x 10 cells, 0..1 over the whole plane
//   Quad      1 x 1 facing -z (seen from a camera looking forward)
// The shared instances (Shared*) are built once; the others make new meshes to edit.
class Primitives {
public:
    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Sphere(int segments = 20, int rings = 12);
    static std::shared_ptr<Mesh> Cylinder(int segments = 20);
    static std::shared_ptr<Mesh> Capsule(int segments = 20, int capRings = 6);
    static std::shared_ptr<Mesh> Plane(int cells = 10);
    static std::shared_ptr<Mesh> Quad();
    // The shared mesh of a primitive by its name ("Box", "Sphere", ...); nullptr for other names.
    static std::shared_ptr<Mesh> ByName(std::string_view name);
};

}  // namespace platform
