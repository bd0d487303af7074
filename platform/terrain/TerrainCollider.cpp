/*
 * Builds a triangle mesh from the height grid and gives it to MeshCollider. OnEnable builds first,
 * so the mesh is set before the base class's OnEnable runs.
 */
#include "platform/terrain/TerrainCollider.h"

#include "platform/data/TypeRegistry.h"

namespace platform {

void TerrainCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "terrainData", terrainData);
}

void TerrainCollider::OnEnable() {
    BuildMesh();
    MeshCollider::OnEnable();
}

void TerrainCollider::BuildMesh() {
    const TerrainData* data = terrainData.get();
    // The pointer is the cache key: enabling again reuses the mesh, and heights edited in place
    // don't rebuild it.
    if (!data || data == builtFrom_) return;
    auto mesh = std::make_shared<PhysicsMesh>();
    const int res = data->heightmapResolution;
    const float cells = static_cast<float>(res - 1);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            mesh->vertices.emplace_back(x / cells * data->size.x, data->GetHeightSample(x, z), z / cells * data->size.z);
    // Same vertex order and triangles as Terrain::BuildMesh, so the physical ground matches the
    // drawn one; change both together.
    for (int z = 0; z + 1 < res; ++z) {
        for (int x = 0; x + 1 < res; ++x) {
            const uint32_t a = z * res + x, right = a + 1, ahead = a + res, both = ahead + 1;
            mesh->indices.insert(mesh->indices.end(), {a, ahead, right, right, ahead, both});
        }
    }
    convex = false;
    SetMesh(std::move(mesh));
    builtFrom_ = data;
}

namespace {
const bool registered = TypeRegistry::Add<TerrainCollider>().done();
}

}  // namespace platform
