/*
 * Works out which surface a raycast met and plays the matching pooled effect there. Awake prepares
 * this in order: LoadSurfaces makes run-time copies of the assets, CacheTerrains maps terrain
 * colliders to their data, and BuildPools fills a pool per surface and effect kind and writes its
 * id into the surface. A hit then runs from SpawnEffect through Spawn and Identify to a surface,
 * whose pool id gets a placed object from the PoolingManager. Loading the surfaces again would
 * need the pools built again, because fresh copies have fresh instance ids and no pool ids.
 */
#include "framework/world/SurfaceManager.h"

#include "framework/world/PoolingManager.h"
#include "framework/world/SurfaceEffect.h"
#include "framework/world/SurfaceIdentity.h"
#include "framework/world/SurfaceTextures.h"
#include "framework/world/WorldGameLink.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/MeshCollider.h"
#include "platform/terrain/TerrainCollider.h"

namespace Varnholt::Surfaces {

using platform::Collider;
using platform::RaycastHit;
using platform::Texture;

namespace {

// The kinds that have an effect pair, hence a pool.
constexpr SurfaceEffects kPooledEffects[] = {SurfaceEffects::SoftFootstep, SurfaceEffects::HardFootstep,
                                            SurfaceEffects::FallImpact,   SurfaceEffects::BulletHit,
                                            SurfaceEffects::Slash,        SurfaceEffects::Stab,
                                            SurfaceEffects::Blood};
constexpr float kEffectLifetime = 5;  // seconds an effect plays before it goes back

// Indexes the names by enum value, so the list in HM_ENUM_NAMES must keep the order of the enum.
const char* EffectName(SurfaceEffects effect) {
    return platform::EnumTraits<SurfaceEffects>::names[static_cast<int>(effect)];
}

}  // namespace

void SurfaceManager::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_SpatializeAudio", m_SpatializeAudio);
    Field(v, "m_DefaultSurface", m_DefaultSurface);
    Field(v, "m_SurfacesPath", m_SurfacesPath);
}

void SurfaceManager::Awake() {
    SetInstance(this);
    LoadSurfaces();
    CacheTerrains();
    // Terrains can arrive with a later scene, so the cache is rebuilt after each load. Without a
    // scene manager the cache made above stands.
    if (platform::SceneManager* scenes = platform::SceneManager::current())
        m_SceneLoadedListener = scenes->AddSceneLoadedListener([this](platform::Scene&) { CacheTerrains(); });
    BuildPools();
}

void SurfaceManager::OnDestroy() {
    // The listener captures `this`, so it must not outlive the component.
    if (platform::SceneManager* scenes = platform::SceneManager::current(); scenes && m_SceneLoadedListener)
        scenes->RemoveSceneLoadedListener(m_SceneLoadedListener);
}

void SurfaceManager::LoadSurfaces() {
    m_Surfaces.clear();
    // Copies, so that nothing done at run time reaches the shared assets.
    for (const auto& loaded : platform::AssetDatabase::LoadAll<SurfaceInfo>(m_SurfacesPath))
        m_Surfaces.push_back(loaded->MakeCopy());
    m_Default.reset();
    // The loaded copy of the same name is preferred, because BuildPools gives pools to the members
    // of m_Surfaces. A copy made only for the default stays outside that list and receives no pool
    // ids.
    if (const SurfaceInfo* authored = m_DefaultSurface.get()) {
        for (const auto& surface : m_Surfaces)
            if (surface->name() == authored->name()) m_Default = surface;
        if (!m_Default) m_Default = authored->MakeCopy();
    }
}

void SurfaceManager::CacheTerrains() {
    // Emptied first, so that colliders of terrains no longer found do not linger as keys.
    m_SceneTerrains.clear();
    if (!platform::Engine::exists()) return;
    std::vector<platform::Terrain*> terrains;
    SurfaceTextures::FindTerrains(terrains);
    for (platform::Terrain* terrain : terrains) {
        auto* collider = SurfaceTextures::ObjectOf(*terrain).GetComponent<platform::TerrainCollider>();
        // The cache is looked up by the collider a ray hit, so a terrain without one has no use
        // for an entry.
        if (!collider) continue;
        m_SceneTerrains[collider] = TerrainInfo{SurfaceTextures::PositionOf(*terrain),
                                                SurfaceTextures::DataOf(*terrain),
                                                SurfaceTextures::RefOf(*terrain), collider};
    }
}

void SurfaceManager::BuildPools() {
    // Prefers a manager on this object, then the current instance, and adds one only if both are
    // missing.
    Pooling::PoolingManager* pools = GetComponent<Pooling::PoolingManager>();
    if (!pools) pools = Pooling::PoolingManager::Instance();
    if (!pools) pools = gameObject().AddComponent<Pooling::PoolingManager>();

    for (const auto& surface : m_Surfaces) {
        for (SurfaceEffects effect : kPooledEffects) {
            // Instance id 7 and BulletHit give "7BulletHit". The id differs for each copy, so even
            // two surfaces of the same name keep separate pools.
            const std::string poolId = std::to_string(surface->instanceId()) + EffectName(effect);
            surface->SetPoolId(effect, poolId);
            // Built inactive so its particles do not play while it is only a template.
            platform::GameObject* templateObject = platform::Engine::current().CreateObject(
                surface->name() + "_" + EffectName(effect), &gameObject(), nullptr, true);
            templateObject->SetActive(false);
            platform::Engine::current().Release(*templateObject);
            const EffectPair* pair = surface->GetEffectPair(effect);
            // Must run before CreatePool, which copies the template at once: the copies take over
            // the finished source, particles and initialised flag.
            templateObject->AddComponent<SurfaceEffect>()->Init(pair->AudioEffect, pair->VisualEffect,
                                                                m_SpatializeAudio);
            // Minimum and maximum are equal, so the pool is filled here and not during play. With
            // a lifetime of 5 seconds, a 51st bullet hit on one surface within that time recycles
            // an effect still in use.
            const int size = effect == SurfaceEffects::BulletHit ? 50 : 25;
            pools->CreatePool(templateObject, size, size, true, poolId, kEffectLifetime);
            // The pool has made its full number of copies by now, so the template can go.
            platform::Engine::current().DestroyImmediate(templateObject);
        }
    }
}

SurfaceInfo* SurfaceManager::GetSurfaceInfo(const RaycastHit& hit) {
    const SurfaceManager* manager = Instance();
    return manager ? manager->Identify(hit) : nullptr;
}

SurfaceInfo* SurfaceManager::Identify(const RaycastHit& hit) const {
    if (m_Surfaces.empty() || !hit.collider) return nullptr;
    // An identity settles the matter before any texture is looked at. If it names no surface, or
    // one that was not loaded, the result is nullptr rather than the default, and the hit makes no
    // effect.
    if (const auto* identity = hit.collider->GetComponent<SurfaceIdentity>()) {
        const SurfaceInfo* named = identity->m_Surface.get();
        // Matched by name because the identity refers to the shared asset, while the pool ids
        // belong to this manager's copy.
        return named ? FindByName(named->name()) : nullptr;
    }
    const Texture* texture = nullptr;
    if (const auto terrain = m_SceneTerrains.find(hit.collider);
        terrain != m_SceneTerrains.end() && terrain->second.Collider == hit.collider)
        texture = TerrainTexture(terrain->second, hit.point);
    else
        texture = MeshTexture(hit);
    // The default serves both a hit with no readable texture and a texture no surface registers;
    // it may itself be null.
    if (!texture) return m_Default.get();
    if (SurfaceInfo* found = FindByTexture(texture)) return found;
    return m_Default.get();
}

const Texture* SurfaceManager::TerrainTexture(const TerrainInfo& terrain, const platform::Vector3& point) const {
    if (!terrain.Data) return nullptr;
    return SurfaceTextures::OfTerrain(terrain.Terrain, *terrain.Data, terrain.Position, point);
}

const Texture* SurfaceManager::MeshTexture(const RaycastHit& hit) {
    const auto* meshCollider = dynamic_cast<const platform::MeshCollider*>(hit.collider);
    // Only a concave mesh collider passes its mesh on with the triangle index; for convex and
    // other colliders this stays null.
    const platform::PhysicsMesh* concave =
        meshCollider && !meshCollider->convex ? meshCollider->sharedMesh.get() : nullptr;
    // A concave collider whose mesh cannot be read shows no texture.
    if (meshCollider && !meshCollider->convex && !concave) return nullptr;
    return SurfaceTextures::OfRenderer(hit.collider->gameObject(), concave, hit.triangleIndex);
}

SurfaceInfo* SurfaceManager::FindByName(const std::string& name) const {
    for (const auto& surface : m_Surfaces)
        if (surface->name() == name) return surface.get();
    return nullptr;
}

SurfaceInfo* SurfaceManager::FindByTexture(const Texture* texture) const {
    // If two surfaces register the same texture, the earlier one in the list wins.
    for (const auto& surface : m_Surfaces)
        if (surface->HasTexture(texture)) return surface.get();
    return nullptr;
}

void SurfaceManager::SpawnEffect(const RaycastHit& hit, SurfaceEffects effectType, float audioVolume) {
    // Turns the effect's forward axis along the normal, so it faces out of the surface.
    SpawnEffect(hit, effectType, audioVolume, hit.point, platform::math::LookRotation(hit.normal));
}

void SurfaceManager::SpawnEffect(const RaycastHit& hit, SurfaceEffects effectType, float audioVolume,
                                 const platform::Vector3& position, const platform::Quaternion& rotation) {
    if (SurfaceManager* manager = Instance()) {
        manager->Spawn(hit, effectType, audioVolume, position, rotation);
        return;
    }
    static bool reported = false;
    if (!reported) platform::Log::Warning("SurfaceManager: no surface manager in the scene, so hits make no effects");
    reported = true;
}

void SurfaceManager::Spawn(const RaycastHit& hit, SurfaceEffects effectType, float audioVolume,
                           const platform::Vector3& position, const platform::Quaternion& rotation) {
    // The game's override comes before the check for Nothing, so it can silence a hit or give an
    // effect to one that had none.
    if (hit.collider)
        if (WorldGameLink* game = WorldGameLink::Get())
            if (const auto replaced = game->SurfaceOverride(hit.collider->gameObject())) effectType = *replaced;
    if (effectType == SurfaceEffects::Nothing) return;
    const SurfaceInfo* surface = Identify(hit);
    if (!surface) return;
    const std::string& poolId = surface->poolId(effectType);
    if (poolId.empty()) return;  // Hit, or the default surface loaded from elsewhere
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    if (!pools) return;
    // The object is placed before Play starts it, so sound and particles begin at the hit. Its
    // return is already queued, as the pool was made with a finite lifetime.
    platform::GameObject* effect = pools->GetObject(poolId, position, rotation);
    if (!effect) return;
    if (auto* played = effect->GetComponent<SurfaceEffect>()) played->Play(audioVolume);
}

namespace {
const bool registered = platform::TypeRegistry::Add<SurfaceManager>().done();
}

}  // namespace Varnholt::Surfaces
