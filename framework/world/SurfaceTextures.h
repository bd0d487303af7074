#pragma once
// The textures a hit shows, read from renderers and terrains. Kept apart from the physics side of
// the surface lookup: the render and physics headers cannot meet in one file.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Terrain;
class TerrainData;
class Texture;
struct PhysicsMesh;
}  // namespace platform

namespace Varnholt::Surfaces {

class SurfaceTextures {
public:
    // The main texture of the object's renderer material. With a concave shape, the material of
    // the sub-mesh holding the shape's triangle `triangleIndex` (same three vertex indices); nullptr
    // when there is none.
    static const platform::Texture* OfRenderer(const platform::GameObject& object,
                                               const platform::PhysicsMesh* concaveShape, int triangleIndex);
    // The diffuse texture of the layer that weighs most at `point` (the first on ties).
    // nullptr once the terrain is gone.
    static const platform::Texture* OfTerrain(const platform::Ref<platform::Terrain>& terrain,
                                              const platform::TerrainData& data,
                                              const platform::Vector3& terrainPosition,
                                              const platform::Vector3& point);
    static void FindTerrains(std::vector<platform::Terrain*>& out);
    static platform::GameObject& ObjectOf(platform::Terrain& terrain);
    static platform::Ref<platform::Terrain> RefOf(platform::Terrain& terrain);
    static platform::Vector3 PositionOf(const platform::Terrain& terrain);
    static const platform::TerrainData* DataOf(const platform::Terrain& terrain);
};

}  // namespace Varnholt::Surfaces
