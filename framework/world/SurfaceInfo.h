#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/world/EffectPair.h"
#include "framework/world/SurfaceEffects.h"
#include "platform/data/AssetRef.h"
#include "platform/render/Texture.h"

namespace Varnholt::Surfaces {

// One kind of material (concrete, wood, grass, ...): the textures that show it and the effect of
// each kind of impact on it. A data asset: {"type": "SurfaceInfo", "fields": {...}} in Surfaces/.
class SurfaceInfo {
public:
    static constexpr const char* kAssetType = "SurfaceInfo";
    static std::shared_ptr<SurfaceInfo> LoadAsset(const std::string& path, std::string& error);

    std::vector<platform::Asset<platform::Texture>> RegisteredTextures;
    EffectPair SoftFootstepEffect;
    EffectPair HardFootstepEffect;
    EffectPair FallImpactEffect;
    EffectPair BulletHitEffect;
    EffectPair SlashEffect;
    EffectPair StabEffect;
    EffectPair BloodEffect;

    void Reflect(platform::FieldVisitor& v);

    // The file's name without folder and extension ("Surfaces/Wood.json" is "Wood").
    const std::string& name() const { return m_Name; }
    // A number of its own for every copy, as an instance id.
    uint64_t instanceId() const { return m_InstanceId; }
    // A copy with the same name and a fresh id, its texture set built.
    std::shared_ptr<SurfaceInfo> MakeCopy() const;

    // nullptr for Hit and Nothing, which have no pair.
    const EffectPair* GetEffectPair(SurfaceEffects effect) const;
    bool HasTexture(const platform::Texture* texture) const { return m_Textures.contains(texture); }

    // The pool of each effect, named once at load so a hit composes no text.
    const std::string& poolId(SurfaceEffects effect) const { return m_PoolIds[static_cast<int>(effect)]; }
    void SetPoolId(SurfaceEffects effect, std::string id) { m_PoolIds[static_cast<int>(effect)] = std::move(id); }

private:
    void BuildTextureSet();
    void LoadClips();

    std::string m_Name;
    uint64_t m_InstanceId = 0;
    std::unordered_set<const platform::Texture*> m_Textures;
    std::array<std::string, kSurfaceEffectCount> m_PoolIds;
};

}  // namespace Varnholt::Surfaces
