// Surfaces on the fixture yard: lookup per collider, per terrain layer and by default, and the
// effects spawned from the pools.
#include <gtest/gtest.h>

#include <string>

#include "framework/world/ImpactProbe.h"
#include "framework/world/PoolingManager.h"
#include "framework/world/SurfaceEffect.h"
#include "framework/world/SurfaceManager.h"
#include "framework/world/WorldGameLink.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;
using namespace Varnholt::Surfaces;
using Varnholt::Pooling::ObjectPool;
using Varnholt::Pooling::PoolingManager;

// Sets the streaming assets folder for as long as the object lives. The asset database is cleared
// at both ends, so that nothing loaded from one folder is handed out after the path has changed to
// the other.
class AssetsAt {
public:
    explicit AssetsAt(const std::string& folder) {
        Paths::SetStreamingAssetsPath(folder);
        AssetDatabase::Clear();
    }
    ~AssetsAt() {
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
    }
};

// Loads the yard for each test and keeps its two managers at hand. The helpers go from a probe's
// name to a raycast hit, to a surface, to that surface's pool, so a test can name a target and
// count the effects it caused.
class SurfaceYardTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        // A fixed seed, so that draws from the shared generator come out the same in each run.
        Random::Shared().Seed(7);
        ASSERT_TRUE(scenes.LoadNow("SurfaceYard"));
        // One frame runs and physics takes over the transforms before a test casts a ray; the rays
        // must meet the colliders where the scene placed them.
        engine.Step(kDt);
        Physics::SyncTransforms();
        manager = SurfaceManager::Instance();
        pools = PoolingManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(pools, nullptr);
    }
    // What the probe above `target` hits, straight down.
    RaycastHit Hit(const std::string& target) {
        // The ray follows the probe's own forward axis for at most 10 units. A miss is a non-fatal
        // failure: the test goes on with an unfilled hit.
        const Transform& probe = ObjectPath::Find("Probes/" + target)->transform();
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(probe.position(), probe.forward(), hit, 10)) << target;
        return hit;
    }
    std::string SurfaceOf(const std::string& target) {
        const SurfaceInfo* surface = SurfaceManager::GetSurfaceInfo(Hit(target));
        return surface ? surface->name() : "none";
    }
    // Looks the surface up by name, then its pool by id. Ask only for an effect the surface has a
    // pool for, since the pool found is dereferenced at once.
    ObjectPool& Pool(const std::string& surface, SurfaceEffects effect) {
        for (const auto& loaded : manager->surfaces())
            if (loaded->name() == surface) return *pools->FindPool(loaded->poolId(effect));
        ADD_FAILURE() << "no surface " << surface;
        // Static because a reference to it is returned. A function with a return value cannot use
        // the fatal ASSERT macros, so an unknown name is reported and this empty pool stands in.
        static ObjectPool none(nullptr, nullptr, "", 0, 0, false, 0);
        return none;
    }
    // Adds up the effects in use over each surface and effect kind, skipping kinds with no pool. A
    // test can thus tell that nothing was drawn from a wrong pool either.
    int EffectsInUse() {
        int inUse = 0;
        for (const auto& surface : manager->surfaces())
            for (int effect = 0; effect < kSurfaceEffectCount; ++effect)
                if (const ObjectPool* pool = pools->FindPool(surface->poolId(static_cast<SurfaceEffects>(effect))))
                    inUse += pool->inUseCount();
        return inUse;
    }

    // Members are built in this order and destroyed in reverse: the folder is set before the
    // engine exists, and it is reset only after the scenes, physics and engine are gone.
    AssetsAt assets{HM_SOURCE_DIR "/tests/fixtures/world"};
    Engine engine;
    PhysicsWorld physics{engine};
    SceneManager scenes{engine};
    SurfaceManager* manager = nullptr;
    PoolingManager* pools = nullptr;
};

TEST_F(SurfaceYardTest, EachColliderAndTerrainLayerTellsItsSurface) {
    const struct {
        const char* target;
        const char* surface;
    } cases[] = {
        {"Crate", "Wood"},          // its material's texture is registered with Wood
        {"StoneBlock", "Stone"},    //
        {"Marked", "Wood"},         // the identity wins over the stone texture
        {"Unknown", "none"},        // an identity naming a surface that was not loaded
        {"PlainBox", "Stone"},      // no texture: the default
        {"Painted", "Stone"},       // a texture no surface claims: the default
        {"Grass", "Grass"},         // terrain texel of grass only
        {"MostlyDirt", "Dirt"},     // 0.3 grass, 0.7 dirt
        {"Tie", "Grass"},           // 0.5 each: the first layer
        {"Dirt", "Dirt"},           //
    };
    for (const auto& c : cases) EXPECT_EQ(SurfaceOf(c.target), c.surface) << c.target;
}

TEST_F(SurfaceYardTest, TerrainCacheFollowsASceneLoad) {
    ASSERT_TRUE(scenes.LoadNow("SurfaceYard"));
    engine.Step(kDt);
    Physics::SyncTransforms();
    // SetUp has loaded the yard once already, so the manager is fetched again after this second
    // load. MostlyDirt is a telling target: its answer needs the terrain's weights, as the default
    // would be Stone and the first layer Grass.
    manager = SurfaceManager::Instance();
    EXPECT_EQ(SurfaceOf("MostlyDirt"), "Dirt");
}

TEST_F(SurfaceYardTest, BulletHitPlaysTheSurfacesEffectAtTheHitFacingAlongTheNormal) {
    const RaycastHit hit = Hit("Crate");
    SurfaceManager::SpawnEffect(hit, SurfaceEffects::BulletHit, 1);
    ObjectPool& pool = Pool("Wood", SurfaceEffects::BulletHit);
    ASSERT_EQ(pool.inUseCount(), 1);
    EXPECT_EQ(EffectsInUse(), 1);

    // The one taken is the one active object of the pool.
    const SurfaceEffect* played = nullptr;
    // Looks two levels down, at the objects under each child of Managers. The count of one checked
    // above is what makes the active object found here the right one.
    for (const auto& child : ObjectPath::Find("Managers")->children())
        for (const auto& object : child->children())
            if (object->activeSelf()) played = object->GetComponent<SurfaceEffect>();
    ASSERT_NE(played, nullptr);
    EXPECT_NEAR(glm::distance(played->transform().position(), hit.point), 0, 1e-4f);
    // For two unit vectors a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(played->transform().forward(), hit.normal), 1, 1e-4f);
    ASSERT_EQ(played->particles().size(), 1u);
    EXPECT_TRUE(played->particles()[0]->isPlaying());
}

TEST_F(SurfaceYardTest, NothingHitAndUnknownSurfacesSpawnNothing) {
    SurfaceManager::SpawnEffect(Hit("Crate"), SurfaceEffects::Nothing, 1);
    SurfaceManager::SpawnEffect(Hit("Crate"), SurfaceEffects::Hit, 1);
    SurfaceManager::SpawnEffect(Hit("Unknown"), SurfaceEffects::BulletHit, 1);
    EXPECT_EQ(EffectsInUse(), 0);
}

TEST_F(SurfaceYardTest, FiftyFirstBulletHitReusesAPlayingEffectAndEachGoesBackAfterFiveSeconds) {
    auto* probe = ObjectPath::Find("Probes/StoneBlock")->GetComponent<ImpactProbe>();
    for (int i = 0; i < 51; ++i) probe->Fire();
    ObjectPool& pool = Pool("Stone", SurfaceEffects::BulletHit);
    EXPECT_EQ(pool.currentSize(), 50) << "never made beyond its fixed size";
    EXPECT_EQ(pool.inUseCount(), 50);

    // 4.9 s stops just short of the five. The 2 s after it leave about 1.9 s past the mark, some
    // 114 frames, and 50 releases at one a frame need only 50.
    engine.StepSeconds(4.9f, kDt);
    EXPECT_EQ(pool.inUseCount(), 50);
    // One release a frame: the 50 go back over the frames after the fifth second.
    engine.StepSeconds(2, kDt);
    EXPECT_EQ(pool.inUseCount(), 0);
}

// The game's surface override (on the crate only) asks for a bullet hit whatever the hitter asked.
class CrateOverride : public WorldGameLink {
public:
    CrateOverride() { Register(this); }
    // The registration is taken back, so that later tests do not reach a destroyed object.
    ~CrateOverride() override { Register(nullptr); }
    std::optional<SurfaceEffects> SurfaceOverride(const GameObject& hit) override {
        if (hit.name() == "Crate") return SurfaceEffects::BulletHit;
        // No value leaves the asked kind as it is, which is why the stone block below still spawns
        // nothing.
        return std::nullopt;
    }
    void ShowGifts(GameObject&, int) override {}
};

TEST_F(SurfaceYardTest, TheGamesOverrideReplacesTheEffectKindAskedFor) {
    CrateOverride game;
    SurfaceManager::SpawnEffect(Hit("Crate"), SurfaceEffects::Nothing, 1);
    EXPECT_EQ(Pool("Wood", SurfaceEffects::BulletHit).inUseCount(), 1);
    SurfaceManager::SpawnEffect(Hit("StoneBlock"), SurfaceEffects::Nothing, 1);
    EXPECT_EQ(EffectsInUse(), 1);
}

}  // namespace
