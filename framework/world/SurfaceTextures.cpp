/*
 * Looks up the texture seen at a hit, from a mesh renderer's materials or a terrain's layers. For
 * a mesh, the hit triangle's vertex indices are searched for in the drawn mesh, and the sub-mesh
 * that holds them picks the material. For a terrain, the point becomes an alphamap cell whose
 * dominant layer gives the texture. The small functions at the end hand out a terrain's parts, so
 * a caller needs no more than its forward declaration.
 */
#include "framework/world/SurfaceTextures.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/terrain/Terrain.h"

namespace Varnholt::Surfaces {

using platform::Texture;

namespace {

// The sub-mesh whose index ranges hold the triangle (a, b, c), or -1.
int SubMeshOf(const platform::Mesh& mesh, const uint32_t* triangle) {
    for (size_t sub = 0; sub < mesh.subMeshes.size(); ++sub) {
        const auto& range = mesh.subMeshes[sub];
        // Cut to the index buffer, so a range that runs past it is not read beyond its end.
        const size_t end = std::min<size_t>(range.indexStart + range.indexCount, mesh.indices.size());
        // Steps by whole triangles and compares indices in order, so (1, 2, 3) does not match a
        // stored (2, 3, 1).
        for (size_t i = range.indexStart; i + 2 < end; i += 3) {
            if (mesh.indices[i] == triangle[0] && mesh.indices[i + 1] == triangle[1] &&
                mesh.indices[i + 2] == triangle[2])
                return static_cast<int>(sub);
        }
    }
    return -1;
}

}  // namespace

const Texture* SurfaceTextures::OfRenderer(const platform::GameObject& object, const platform::PhysicsMesh* concaveShape,
                                           int triangleIndex) {
    const auto* renderer = object.GetComponent<platform::MeshRenderer>();
    if (!renderer || renderer->materialCount() == 0) return nullptr;
    if (!concaveShape) return renderer->sharedMaterial(0).texture.get();

    const platform::Mesh* drawn = renderer->sharedMesh();
    // Triangle 4 starts at index 12 and needs 12 to 14. A negative index wraps to a huge value
    // here, but the check below rejects it before any read.
    const size_t first = static_cast<size_t>(triangleIndex) * 3;
    if (!drawn || triangleIndex < 0 || first + 2 >= concaveShape->indices.size()) return nullptr;
    const int sub = SubMeshOf(*drawn, &concaveShape->indices[first]);
    return sub < 0 ? nullptr : renderer->sharedMaterial(static_cast<size_t>(sub)).texture.get();
}

const Texture* SurfaceTextures::OfTerrain(const platform::Ref<platform::Terrain>& terrainRef,
                                          const platform::TerrainData& data, const platform::Vector3& terrainPosition,
                                          const platform::Vector3& point) {
    const platform::Terrain* terrain = terrainRef.get();
    if (!terrain) return nullptr;
    // Takes off the position alone; a terrain's rotation or scale plays no part.
    const platform::Vector3 local = point - terrainPosition;
    int x = 0, z = 0;
    data.LocalToAlphamap(local.x, local.z, x, z);
    const platform::TerrainLayer* layer = terrain->Layer(data.DominantLayer(x, z));
    return layer ? layer->diffuseTexture.get() : nullptr;
}

void SurfaceTextures::FindTerrains(std::vector<platform::Terrain*>& out) {
    if (platform::Engine::exists()) platform::Engine::current().FindObjectsOfType(out);
}

platform::GameObject& SurfaceTextures::ObjectOf(platform::Terrain& terrain) {
    return terrain.gameObject();
}

platform::Ref<platform::Terrain> SurfaceTextures::RefOf(platform::Terrain& terrain) {
    return &terrain;
}

platform::Vector3 SurfaceTextures::PositionOf(const platform::Terrain& terrain) {
    return terrain.GetPosition();
}

const platform::TerrainData* SurfaceTextures::DataOf(const platform::Terrain& terrain) {
    return terrain.terrainData.get();
}

}  // namespace Varnholt::Surfaces
