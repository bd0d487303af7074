#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/actor/Singleton.h"
#include "framework/world/SurfaceEffects.h"
#include "framework/world/SurfaceInfo.h"
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Collider;
class Scene;
class Terrain;
class TerrainData;
class Texture;
}  // namespace platform

namespace Varnholt::Surfaces {

// Finds what a hit object is made of and plays that surface's effect there, from pools filled at
// load: a footstep, a bullet hit, a blade's slash.
class SurfaceManager : public Singleton<SurfaceManager> {
    HM_COMPONENT(SurfaceManager)

public:
    struct TerrainInfo {
        platform::Vector3 Position{0};
        const platform::TerrainData* Data = nullptr;
        platform::Ref<platform::Terrain> Terrain;
        platform::Ref<platform::Collider> Collider;  // tells a live entry from a stale address
    };

    bool m_SpatializeAudio = true;
    platform::Asset<SurfaceInfo> m_DefaultSurface;  // when a surface cannot be told
    std::string m_SurfacesPath = "Surfaces/";

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The effect at the hit point, facing along the hit normal.
    static void SpawnEffect(const platform::RaycastHit& hit, SurfaceEffects effectType, float audioVolume);
    static void SpawnEffect(const platform::RaycastHit& hit, SurfaceEffects effectType, float audioVolume,
                            const platform::Vector3& position, const platform::Quaternion& rotation);
    // nullptr when no surface is loaded or the hit's surface is named but unknown.
    static SurfaceInfo* GetSurfaceInfo(const platform::RaycastHit& hit);

    const std::vector<std::shared_ptr<SurfaceInfo>>& surfaces() const { return m_Surfaces; }
    SurfaceInfo* defaultSurface() const { return m_Default.get(); }
    // Rebuilt on every scene load.
    void CacheTerrains();

private:
    void LoadSurfaces();
    void BuildPools();
    void Spawn(const platform::RaycastHit& hit, SurfaceEffects effectType, float audioVolume,
               const platform::Vector3& position, const platform::Quaternion& rotation);
    SurfaceInfo* Identify(const platform::RaycastHit& hit) const;
    SurfaceInfo* FindByName(const std::string& name) const;
    SurfaceInfo* FindByTexture(const platform::Texture* texture) const;
    static const platform::Texture* MeshTexture(const platform::RaycastHit& hit);
    const platform::Texture* TerrainTexture(const TerrainInfo& terrain, const platform::Vector3& point) const;

    std::vector<std::shared_ptr<SurfaceInfo>> m_Surfaces;
    std::shared_ptr<SurfaceInfo> m_Default;
    std::unordered_map<const platform::Collider*, TerrainInfo> m_SceneTerrains;
    size_t m_SceneLoadedListener = 0;
};

}  // namespace Varnholt::Surfaces
