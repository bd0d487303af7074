#pragma once
// A height and splat ground drawn as one mesh. Its layers are blended once, at load, into a
// texture of its own, so the renderer draws it like any other mesh. A TerrainCollider on the same
// object gives it its physical shape.
#include <memory>
#include <vector>

#include "platform/data/AssetRef.h"
#include "platform/render/MeshRenderer.h"
#include "platform/terrain/TerrainData.h"
#include "platform/terrain/TerrainLayer.h"

namespace platform {

class Terrain : public MeshRenderer {
    HM_COMPONENT(Terrain)

public:
    Asset<TerrainData> terrainData;
    std::vector<TerrainLayer> layers;  // in the order of terrainData's alphamap layers
    int bakedTextureSize = 256;        // pixels of each side of the blended texture

    void Reflect(FieldVisitor& v) override;

    // The corner of the terrain's rectangle (its object's position).
    Vector3 GetPosition() const;
    // The layer that dominates at a world point, or -1 (no data, or no layers).
    int DominantLayerAt(const Vector3& worldPoint) const;
    const TerrainLayer* Layer(int index) const;

protected:
    void Awake() override;

private:
    void BuildMesh(const TerrainData& data);
    void BakeTexture(const TerrainData& data);
    Color SampleLayers(const TerrainData& data, float x, float z) const;
};

}  // namespace platform
