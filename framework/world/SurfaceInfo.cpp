/*
 * Loads surface assets and turns them into run-time copies. LoadAsset reads the authored fields
 * and adds a name and an id; MakeCopy then gives the duplicate its own id, builds its texture set
 * and fetches its clips. LoadAsset does not build the set, so HasTexture is meant to be asked of a
 * copy.
 */
#include "framework/world/SurfaceInfo.h"

#include <atomic>
#include <filesystem>

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Surfaces {

namespace {
uint64_t NextInstanceId() {
    // Starts at 1, which leaves 0 for an info that was given no id. Being atomic, it yields
    // distinct numbers even when assets load on several threads.
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

std::shared_ptr<SurfaceInfo> SurfaceInfo::LoadAsset(const std::string& path, std::string& error) {
    std::shared_ptr<SurfaceInfo> info = platform::DataAssetFile::Load<SurfaceInfo>(path, error);
    if (!info) return nullptr;
    info->m_Name = std::filesystem::path(path).stem().string();
    info->m_InstanceId = NextInstanceId();
    return info;
}

void SurfaceInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "RegisteredTextures", RegisteredTextures);
    Field(v, "SoftFootstepEffect", SoftFootstepEffect);
    Field(v, "HardFootstepEffect", HardFootstepEffect);
    Field(v, "FallImpactEffect", FallImpactEffect);
    Field(v, "BulletHitEffect", BulletHitEffect);
    Field(v, "SlashEffect", SlashEffect);
    Field(v, "StabEffect", StabEffect);
    Field(v, "BloodEffect", BloodEffect);
}

std::shared_ptr<SurfaceInfo> SurfaceInfo::MakeCopy() const {
    auto copy = std::make_shared<SurfaceInfo>(*this);
    copy->m_InstanceId = NextInstanceId();
    // The copy constructor brought the source's pool ids along; kept, they would lead this copy to
    // the pools of another surface.
    copy->m_PoolIds = {};
    copy->BuildTextureSet();
    copy->LoadClips();
    return copy;
}

void SurfaceInfo::BuildTextureSet() {
    // A copy starts with its source's set, so it is emptied before being rebuilt. Textures that do
    // not load are left out.
    m_Textures.clear();
    for (const auto& texture : RegisteredTextures)
        if (const platform::Texture* loaded = texture.get()) m_Textures.insert(loaded);
}

// At load, so that the pools' copies share the loaded clips instead of each fetching them on
// its first hit.
void SurfaceInfo::LoadClips() {
    for (EffectPair* pair : {&SoftFootstepEffect, &HardFootstepEffect, &FallImpactEffect, &BulletHitEffect,
                             &SlashEffect, &StabEffect, &BloodEffect})
        for (const auto& clip : pair->AudioEffect.m_Clips) clip.get();
}

const EffectPair* SurfaceInfo::GetEffectPair(SurfaceEffects effect) const {
    switch (effect) {
        case SurfaceEffects::SoftFootstep: return &SoftFootstepEffect;
        case SurfaceEffects::HardFootstep: return &HardFootstepEffect;
        case SurfaceEffects::FallImpact: return &FallImpactEffect;
        case SurfaceEffects::BulletHit: return &BulletHitEffect;
        case SurfaceEffects::Slash: return &SlashEffect;
        case SurfaceEffects::Stab: return &StabEffect;
        case SurfaceEffects::Blood: return &BloodEffect;
        case SurfaceEffects::Hit:
        case SurfaceEffects::Nothing: return nullptr;
    }
    // Reached only by a value outside the enum.
    return nullptr;
}

}  // namespace Varnholt::Surfaces
