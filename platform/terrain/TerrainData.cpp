/*
 * Loads the height and layer-weight grids of a terrain and answers queries on them. LoadAsset
 * rejects grids whose lengths disagree with their stated dimensions, and the lookups still check
 * the final index, reading 0 where the vectors are too short. Positions are local to the terrain's
 * corner and are divided by size, whose x and z must not be zero.
 */
#include "platform/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "platform/data/DataAssetFile.h"

namespace platform {

std::shared_ptr<TerrainData> TerrainData::LoadAsset(const std::string& path, std::string& error) {
    std::shared_ptr<TerrainData> data = DataAssetFile::Load<TerrainData>(path, error);
    if (!data) return nullptr;
    // Widened before multiplying, so large counts don't overflow int. Resolution 3 needs 9
    // heights.
    const size_t heightCount = static_cast<size_t>(data->heightmapResolution) * data->heightmapResolution;
    if (data->heightmapResolution < 2 || data->heights.size() != heightCount) {
        error = path + ": heights must hold heightmapResolution² values (resolution 2 or more)";
        return nullptr;
    }
    const size_t weightCount =
        static_cast<size_t>(data->alphamapWidth) * data->alphamapHeight * data->alphamapLayers;
    if (data->alphamapWidth < 1 || data->alphamapHeight < 1 || data->alphamaps.size() != weightCount) {
        error = path + ": alphamaps must hold alphamapWidth * alphamapHeight * alphamapLayers values";
        return nullptr;
    }
    return data;
}

void TerrainData::Reflect(FieldVisitor& v) {
    Field(v, "size", size);
    Field(v, "heightmapResolution", heightmapResolution);
    Field(v, "heights", heights);
    Field(v, "alphamapWidth", alphamapWidth);
    Field(v, "alphamapHeight", alphamapHeight);
    Field(v, "alphamapLayers", alphamapLayers);
    Field(v, "alphamaps", alphamaps);
}

float TerrainData::GetHeightSample(int x, int z) const {
    const int last = heightmapResolution - 1;
    x = std::clamp(x, 0, last);
    z = std::clamp(z, 0, last);
    const size_t index = static_cast<size_t>(z) * heightmapResolution + x;
    return index < heights.size() ? heights[index] * size.y : 0.f;
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    const float cells = static_cast<float>(heightmapResolution - 1);
    // Resolution 3 over 64 metres: x 48 gives 1.5, so x0 is 1 and fx 0.5. At x 64, x0 + 1 is past
    // the grid; GetHeightSample clamps it and fx is 0. Positions outside take the edge's height.
    const float gx = std::clamp(x / size.x, 0.f, 1.f) * cells;
    const float gz = std::clamp(z / size.z, 0.f, 1.f) * cells;
    const int x0 = static_cast<int>(std::floor(gx)), z0 = static_cast<int>(std::floor(gz));
    const float fx = gx - x0, fz = gz - z0;
    const float near = GetHeightSample(x0, z0) * (1 - fx) + GetHeightSample(x0 + 1, z0) * fx;
    const float far = GetHeightSample(x0, z0 + 1) * (1 - fx) + GetHeightSample(x0 + 1, z0 + 1) * fx;
    return near * (1 - fz) + far * fz;
}

float TerrainData::GetAlphamapWeight(int x, int z, int layer) const {
    if (x < 0 || z < 0 || x >= alphamapWidth || z >= alphamapHeight || layer < 0 || layer >= alphamapLayers)
        return 0.f;
    // Layers vary fastest: texel (1, 0), layer 1, with width 2 and two layers is at index 3.
    const size_t index = (static_cast<size_t>(z) * alphamapWidth + x) * alphamapLayers + layer;
    return index < alphamaps.size() ? alphamaps[index] : 0.f;
}

int TerrainData::DominantLayer(int x, int z) const {
    // A texel outside the grid has weight 0 in each layer, so it yields layer 0 rather than -1.
    int best = alphamapLayers > 0 ? 0 : -1;
    for (int layer = 1; layer < alphamapLayers; ++layer)
        if (GetAlphamapWeight(x, z, layer) > GetAlphamapWeight(x, z, best)) best = layer;
    return best;
}

void TerrainData::LocalToAlphamap(float x, float z, int& texelX, int& texelZ) const {
    // Truncated as an index; the far edge belongs to the last texel.
    texelX = std::clamp(static_cast<int>(x / size.x * alphamapWidth), 0, alphamapWidth - 1);
    // With 2 texels over 64 metres, z 64 gives 2 and is clamped to 1.
    texelZ = std::clamp(static_cast<int>(z / size.z * alphamapHeight), 0, alphamapHeight - 1);
}

}  // namespace platform
