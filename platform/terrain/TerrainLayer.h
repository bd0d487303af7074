#pragma once
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Texture.h"

namespace platform {

// One splat layer of a terrain: the texture that shows where its weight dominates.
struct TerrainLayer {
    Asset<Texture> diffuseTexture;
    Vector2 tileSize{4, 4};  // metres one repeat of the texture covers

    void Reflect(FieldVisitor& v) {
        Field(v, "diffuseTexture", diffuseTexture);
        Field(v, "tileSize", tileSize);
    }
};

}  // namespace platform
