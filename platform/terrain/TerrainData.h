#pragma once
// A height and splat ground as a data asset ("terrain/Town"): a square grid of heights and a grid
// of layer weights over the same rectangle.
//   {"type": "TerrainData", "fields": {"size": [64, 4, 64], "heightmapResolution": 3,
//    "heights": [0, 0, 0, ...], "alphamapWidth": 2, "alphamapHeight": 2, "alphamapLayers": 2,
//    "alphamaps": [1, 0,  0, 1, ...]}}
// Heights run 0..1 of size.y, row by row along z; alphamaps hold alphamapLayers weights per texel,
// texel by texel along x, rows along z.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace platform {

class TerrainData {
public:
    static constexpr const char* kAssetType = "TerrainData";
    static std::shared_ptr<TerrainData> LoadAsset(const std::string& path, std::string& error);

    Vector3 size{64, 4, 64};  // width (x), height (y), length (z), metres
    int heightmapResolution = 2;
    std::vector<float> heights;
    int alphamapWidth = 1;
    int alphamapHeight = 1;
    int alphamapLayers = 1;
    std::vector<float> alphamaps;

    void Reflect(FieldVisitor& v);

    // Metres above the terrain's origin at a local (x, z), bilinear between grid points.
    float GetInterpolatedHeight(float x, float z) const;
    float GetHeightSample(int x, int z) const;
    // 0 outside the grid or for a missing value.
    float GetAlphamapWeight(int x, int z, int layer) const;
    // The layer with the greatest weight at a texel, the first one on ties; -1 without layers.
    int DominantLayer(int x, int z) const;
    // The texel under a local (x, z).
    void LocalToAlphamap(float x, float z, int& texelX, int& texelZ) const;
};

}  // namespace platform
