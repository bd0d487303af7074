#pragma once
// Triangles for mesh colliders, in the mesh's own frame. Built in code (from a render mesh's
// positions and indices) or loaded as an asset from a Wavefront OBJ file: `v x y z` and
// `f a b c ...` lines (polygons are fanned, `a/t/n` forms and negative indices accepted, other lines
// ignored).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct PhysicsMesh {
    static constexpr const char* kAssetType = "PhysicsMesh";

    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    // Empty `error` on success; a message naming the line otherwise.
    static std::shared_ptr<PhysicsMesh> ParseObj(const std::string& text, std::string& error);
    // Path below the assets folder.
    static std::shared_ptr<PhysicsMesh> LoadAsset(const std::string& path, std::string& error);
};

}  // namespace platform
