#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Material;

struct MeshBounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

// Triangles on the CPU, in the engine's frame; a front face winds so that (b - a) x (c - a) points
// out of it. Sub-meshes are index ranges, one per material. The GL backend uploads a mesh when
// `version` changes. Data asset: "builtin/Box" (Sphere, Cylinder, Capsule, Plane, Quad) or a mesh
// of a glTF model, "models/crate.gltf" (its first mesh) or "models/crate.gltf#Lid".
class Mesh {
public:
    static constexpr const char* kAssetType = "Mesh";
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };

    Mesh();
    static std::shared_ptr<Mesh> LoadAsset(const std::string& path, std::string& error);

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    // Skinned meshes (drawn by a SkinnedMeshRenderer): per vertex up to four joint indices (as
    // floats) and their weights, and per joint the inverse of its bind pose in the mesh's space.
    std::vector<Vector4> joints;
    std::vector<Vector4> weights;
    std::vector<Matrix4> bindPoses;
    // The materials a model gave its sub-meshes; renderers without materials of their own use them.
    std::vector<std::shared_ptr<Material>> defaultMaterials;

    const MeshBounds& bounds() const { return bounds_; }
    // Call after editing the arrays: recomputes the bounds, fills a missing sub-mesh list and
    // marks the mesh for upload.
    void Apply();
    void RecalculateNormals();
    // Makes every triangle's winding agree with its vertex normals.
    void OrientToNormals();
    size_t triangleCount() const { return indices.size() / 3; }
    bool skinned() const {
        return !joints.empty() && joints.size() == positions.size() && weights.size() == positions.size();
    }

    uint32_t id() const { return id_; }
    uint32_t version() const { return version_; }

private:
    MeshBounds bounds_;
    uint32_t id_;
    uint32_t version_ = 0;
};

}  // namespace platform
