/*
 * Turns a TerrainData into something MeshRenderer can draw. Awake builds one mesh from the height
 * grid and one texture from the layer weights, then sets them as the renderer's mesh and shared
 * material. Both span the same rectangle, with u along x and v along z, so each baked pixel lies
 * over the ground it was sampled from. Later changes to the data or layers don't show, since only
 * Awake builds them.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

// The base class's Reflect isn't called, so the shadow fields are listed here by hand.
void Terrain::Reflect(FieldVisitor& v) {
    Field(v, "terrainData", terrainData);
    Field(v, "layers", layers);
    Field(v, "bakedTextureSize", bakedTextureSize);
    Field(v, "castShadows", castShadows);
    Field(v, "receiveShadows", receiveShadows);
}

Vector3 Terrain::GetPosition() const {
    return transform().position();
}

int Terrain::DominantLayerAt(const Vector3& worldPoint) const {
    const TerrainData* data = terrainData.get();
    if (!data) return -1;
    // Subtracts the position alone; rotation and scale are not undone. For a terrain at x 10, 64
    // metres wide with two texels, world x 50 becomes local 40, then 1.25, so texel 1.
    const Vector3 local = worldPoint - GetPosition();
    int x = 0, z = 0;
    data->LocalToAlphamap(local.x, local.z, x, z);
    return data->DominantLayer(x, z);
}

const TerrainLayer* Terrain::Layer(int index) const {
    return index >= 0 && index < static_cast<int>(layers.size()) ? &layers[index] : nullptr;
}

void Terrain::Awake() {
    const TerrainData* data = terrainData.get();
    if (!data) {
        Log::Warning("Terrain '" + gameObject().Path() + "' has no terrain data and draws nothing");
        return;
    }
    BuildMesh(*data);
    BakeTexture(*data);
}

void Terrain::BuildMesh(const TerrainData& data) {
    auto built = std::make_shared<Mesh>();
    built->name = "Terrain";
    const int res = data.heightmapResolution;
    const float cells = static_cast<float>(res - 1);
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            const float u = x / cells, v = z / cells;
            built->positions.emplace_back(u * data.size.x, data.GetHeightSample(x, z), v * data.size.z);
            built->uvs.emplace_back(u, v);
        }
    }
    for (int z = 0; z + 1 < res; ++z) {
        for (int x = 0; x + 1 < res; ++x) {
            const uint32_t a = z * res + x, right = a + 1, ahead = a + res, both = ahead + 1;
            // Two triangles a cell, wound so that the cross product of edges a-ahead and a-right
            // points to +y. With a resolution of 3 the first cell gives 0, 3, 1 and 1, 3, 4.
            built->indices.insert(built->indices.end(), {a, ahead, right, right, ahead, both});
        }
    }
    built->RecalculateNormals();
    built->Apply();
    SetMesh(std::move(built));
}

Color Terrain::SampleLayers(const TerrainData& data, float x, float z) const {
    int tx = 0, tz = 0;
    data.LocalToAlphamap(x, z, tx, tz);
    Color sum{0, 0, 0, 1};
    float total = 0;
    for (int i = 0; i < data.alphamapLayers; ++i) {
        const float weight = data.GetAlphamapWeight(tx, tz, i);
        if (weight <= 0) continue;
        // Mid grey stands in for a layer without a usable texture, so its weight still counts.
        Color texel{0.5f, 0.5f, 0.5f, 1};
        const TerrainLayer* layer = Layer(i);
        if (const Texture* texture = layer ? layer->diffuseTexture.get() : nullptr;
            texture && texture->width() > 0) {
            // Keeps the fraction of a repeat: x 10 over tiles of 4 is 2.5, which gives column 128
            // of 256. Floor keeps negatives in range, and the minimum in the GetPixel call catches
            // a product that rounds up to the width.
            const float repeatsX = x / std::max(layer->tileSize.x, 0.01f);
            const float repeatsZ = z / std::max(layer->tileSize.y, 0.01f);
            const int px = static_cast<int>((repeatsX - std::floor(repeatsX)) * texture->width());
            const int pz = static_cast<int>((repeatsZ - std::floor(repeatsZ)) * texture->height());
            texel = texture->GetPixel(std::min(px, texture->width() - 1), std::min(pz, texture->height() - 1));
        }
        sum.r += texel.r * weight;
        sum.g += texel.g * weight;
        sum.b += texel.b * weight;
        total += weight;
    }
    // Weights needn't add up to 1: sums from 0.5 and 0.25 are divided by 0.75. With no positive
    // weight the result is opaque black.
    if (total > 0) sum = Color{sum.r / total, sum.g / total, sum.b / total, 1};
    return sum;
}

void Terrain::BakeTexture(const TerrainData& data) {
    const int side = std::clamp(bakedTextureSize, 8, 2048);
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // Samples at pixel centres: a side of 256 over 64 metres puts column 0 at 0.125.
            const float x = (column + 0.5f) / side * data.size.x;
            const float z = (row + 0.5f) / side * data.size.z;
            const Color c = SampleLayers(data, x, z);
            uint8_t* pixel = &rgba[(static_cast<size_t>(row) * side + column) * 4];
            pixel[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255);
            pixel[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255);
            pixel[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255);
            pixel[3] = 255;
        }
    }
    auto texture = std::make_shared<Texture>();
    texture->name = "TerrainSplat";
    // Keeps filtering at the border from mixing in the opposite edge.
    texture->wrap = Texture::Wrap::Clamp;
    texture->SetPixels(side, side, rgba.data());
    auto baked = Material::Create(Color{1, 1, 1, 1});
    baked->name = "TerrainSplat";
    baked->texture = std::move(texture);
    baked->smoothness = 0.05f;
    SetSharedMaterial(std::move(baked));
}

namespace {
const bool registered = TypeRegistry::Add<Terrain>().done();
}

}  // namespace platform
