#pragma once
#include "platform/data/AssetRef.h"
#include "platform/physics/MeshCollider.h"
#include "platform/terrain/TerrainData.h"

namespace platform {

// The ground of a Terrain: its height grid as a static triangle mesh.
class TerrainCollider : public MeshCollider {
    HM_COMPONENT(TerrainCollider)

public:
    Asset<TerrainData> terrainData;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;

private:
    void BuildMesh();
    const TerrainData* builtFrom_ = nullptr;
};

}  // namespace platform
