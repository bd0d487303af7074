#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
class GameObject;
}

// Gathers the quads and boxes of one building part into a mesh with one sub-mesh per material, and
// hangs the result on a scene object as static scenery. UVs are in metres of the object's frame,
// so a texture runs on unbroken across the pieces a wall is cut into around its openings.
class MeshBuilder {
public:
    // Sub-mesh of each box face, in the order -x, +x, -y, +y, -z, +z.
    using FaceMaterials = std::array<int, 6>;

    explicit MeshBuilder(int subMeshCount);

    // A quad p0 p1 p2 p3 (in order round its edge) facing `normal`; UVs from the plane it faces.
    void Quad(int subMesh, const platform::Vector3& p0, const platform::Vector3& p1, const platform::Vector3& p2,
              const platform::Vector3& p3, const platform::Vector3& normal);
    // The same with UVs of its own, one per corner.
    void Quad(int subMesh, const std::array<platform::Vector3, 4>& corners, const platform::Vector3& normal,
              const std::array<platform::Vector2, 4>& uvs);
    void Triangle(int subMesh, const platform::Vector3& a, const platform::Vector3& b, const platform::Vector3& c,
                  const platform::Vector3& normal);
    // An axis-aligned box; a face whose sub-mesh is negative is left out.
    void Box(const platform::Vector3& min, const platform::Vector3& max, const FaceMaterials& faces);

    bool empty() const;
    std::shared_ptr<platform::Mesh> Build(const char* name) const;

    // Draws `mesh` on `object` as static scenery with `materials`, one per sub-mesh.
    static void Attach(platform::GameObject& object, std::shared_ptr<platform::Mesh> mesh,
                       const std::vector<platform::Asset<platform::Material>>& materials);

private:
    struct Part {
        std::vector<platform::Vector3> positions;
        std::vector<platform::Vector3> normals;
        std::vector<platform::Vector2> uvs;
        std::vector<uint32_t> indices;
    };
    void Polygon(int subMesh, const platform::Vector3* corners, const platform::Vector2* uvs, int count,
                 const platform::Vector3& normal);

    std::vector<Part> parts_;
};
