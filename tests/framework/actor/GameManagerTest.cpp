/*
 * Exercises the game manager's life across scenes, its binding of player and interface, and where
 * it puts a respawned player. The base fixture makes empty scenes by hand and calls OnSceneLoaded
 * itself, which isolates the binding rule. GameManagerSceneTest runs the same rule through the
 * real scene manager and scene files, and SpawnGroundTest adds a physics world for dropping spawn
 * points onto ground. The fixtures share one engine member that must outlive whatever is built on
 * it, and a random generator seeded before each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "ActorTestSupport.h"
#include "framework/actor/GameManager.h"
#include "framework/actor/PlayerSpawnPoints.h"
#include "framework/actor/WorldManager.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Cursor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Varnholt;
using platform::GameObject;
using platform::Vector3;

namespace {

// The heads-up display's root as the game manager sees it.
class Hud : public InterfaceManager {
    HM_COMPONENT(ActorTestHud)
public:
    // Counts as well as stores, because attaching the same player a second time would not change
    // the pointer.
    void AttachToPlayer(Player& player) override {
        attachedTo = &player;
        ++attachCount;
    }
    Player* attachedTo = nullptr;
    int attachCount = 0;
};
// Makes the type available by name before any test runs; the scene tests expect to find a Hud
// beneath the loaded player.
const bool hudRegistered = platform::TypeRegistry::Add<Hud>().done();

class GameManagerTest : public ::testing::Test {
protected:
    // The shared generator outlives a single test, so a fixed seed keeps random spawn choices the
    // same whatever ran before.
    void SetUp() override { platform::Random::Shared().Seed(7); }

    // The returned manager may already be marked for destruction if another one exists, so hold it
    // in a Ref when a step follows.
    GameManager* CreateManager() { return GameObject::Create("GameManager")->AddComponent<GameManager>(); }
    // Makes a new active scene, as a scene load does, and drops the one that was active.
    platform::Scene& LoadScene(const std::string& name) {
        // Taken before the switch, because afterwards activeScene() would give the new scene and
        // the wrong one would be unloaded.
        platform::Scene& previous = engine.activeScene();
        platform::Scene& loaded = engine.CreateScene(name);
        // The new scene becomes active before the old one goes, so the engine is not left with an
        // unloaded scene as its active one.
        engine.SetActiveScene(loaded);
        engine.UnloadScene(previous);
        return loaded;
    }
    Player* CreatePlayer(const Vector3& position = Vector3(0)) {
        GameObject* object = GameObject::Create("Player");
        object->transform().SetPosition(position);
        return object->AddComponent<Player>();
    }

    platform::Engine engine;
};

TEST_F(GameManagerTest, SurvivesSceneLoads) {
    // A Ref turns false once its object is destroyed, so the check at the end is meaningful; a raw
    // pointer would merely dangle.
    platform::Ref<GameManager> manager(CreateManager());
    // Already in the persistent scene with no frame stepped, so a scene load straight after
    // creation cannot take the manager along.
    EXPECT_EQ(manager->gameObject().scene(), &engine.persistentScene());
    LoadScene("MainMenu");
    engine.Step(0.02f);
    LoadScene("Hollowmere");
    engine.Step(0.02f);
    EXPECT_TRUE(manager);
    EXPECT_EQ(GameManager::Instance(), manager.get());
}

TEST_F(GameManagerTest, SecondManagerDestroysItselfAndTheFirstKeepsItsPlayer) {
    GameManager* first = CreateManager();
    LoadScene("Hollowmere");
    Player* player = CreatePlayer();
    // LoadScene above only makes an empty scene of that name, so the notice is given by hand,
    // after the player exists to be found.
    first->OnSceneLoaded("Hollowmere");
    engine.Step(0.02f);
    platform::Ref<GameManager> second(CreateManager());
    // Destruction is only requested at this point; the object stays valid until the step below
    // carries it out.
    EXPECT_TRUE(second->gameObject().destroyRequested()) << "at its creation";
    engine.Step(0.02f);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(first->CurrentPlayer.get(), player);
}

TEST_F(GameManagerTest, BindsPlayerAndInterfaceOnlyWhenTheGameplaySceneLoads) {
    GameManager* manager = CreateManager();
    LoadScene("Hollowmere");
    Player* player = CreatePlayer();
    Hud* hud = GameObject::Create("HUD")->AddComponent<Hud>();
    manager->OnSceneLoaded("Hollowmere");
    EXPECT_EQ(manager->CurrentPlayer.get(), player);
    EXPECT_EQ(manager->CurrentInterface.get(), hud);
    EXPECT_EQ(hud->attachedTo, player);

    CreatePlayer();  // another player turns up, but in no gameplay-scene load
    manager->OnSceneLoaded("MainMenu");
    EXPECT_EQ(manager->CurrentPlayer.get(), player);
    // Still one: a load of another scene neither binds anew nor attaches the interface to the same
    // player again.
    EXPECT_EQ(hud->attachCount, 1);
}

TEST_F(GameManagerTest, RebindsOnEveryLoadOfTheGameplayScene) {
    GameManager* manager = CreateManager();
    // The second turn drops the scene holding the first player and interface, so keeping the old
    // binding would fail here.
    for (int load = 0; load < 2; ++load) {
        LoadScene("Hollowmere");
        Player* player = CreatePlayer();
        Hud* hud = GameObject::Create("HUD")->AddComponent<Hud>();
        manager->OnSceneLoaded("Hollowmere");
        EXPECT_EQ(manager->CurrentPlayer.get(), player) << "load " << load;
        EXPECT_EQ(hud->attachedTo, player) << "load " << load;
    }
}

// The engine's scene manager over the scene files of tests/framework/actor/fixtures.
class GameManagerSceneTest : public GameManagerTest {
protected:
    GameManagerSceneTest() {
        // This path is static state, not part of the engine, which is why the destructor has to
        // set it again.
        platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/framework/actor/fixtures");
    }
    // Path and cursor are both static, so without this they would carry over into later tests;
    // StartGame locks and hides the cursor.
    ~GameManagerSceneTest() override {
        platform::Paths::SetStreamingAssetsPath("");
        platform::Cursor::Reset();
    }
    void Load(const std::string& name) {
        platform::SceneManager::LoadScene(name);
        // The requested load takes effect during a step, so the active scene is checked only
        // afterwards.
        engine.Step(0.02f);
        // A fatal assertion leaves only this helper, and the calling test carries on; tests
        // therefore check what they need again.
        ASSERT_EQ(platform::SceneManager::ActiveSceneName(), name);
        engine.Step(0.02f);  // destructions requested while the scene woke
    }
    static Player* ScenePlayer() { return platform::Engine::current().FindObjectOfType<Player>(); }
    // A member of the derived fixture, so it is built after the engine it refers to and destroyed
    // before it.
    platform::SceneManager scenes{engine};
};

TEST_F(GameManagerSceneTest, LoadingTheGameplaySceneBindsItsPlayerAndInterface) {
    platform::Ref<GameManager> manager(CreateManager());
    Load("Hollowmere");
    ASSERT_TRUE(manager);
    Player* player = ScenePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager->CurrentPlayer.get(), player);
    Hud* hud = player->GetComponentInChildren<Hud>();
    EXPECT_EQ(manager->CurrentInterface.get(), hud);
    EXPECT_EQ(hud->attachedTo, player);
    EXPECT_EQ(hud->attachCount, 1);
    EXPECT_EQ(GameManager::Instance(), manager.get()) << "the scene's own manager removed itself";
    std::vector<GameManager*> managers;
    engine.FindObjectsOfType(managers, true);
    EXPECT_EQ(managers.size(), 1u);
}

TEST_F(GameManagerSceneTest, OtherScenesLeaveTheBindingAndAReloadRebinds) {
    platform::Ref<GameManager> manager(CreateManager());
    Load("Hollowmere");
    platform::Ref<Player> first(manager->CurrentPlayer);
    Load("MainMenu");
    EXPECT_NE(manager->CurrentPlayer.get(), ScenePlayer()) << "the menu's player is not bound";
    // The binding was not touched, so it yields the same as the other reference to that player,
    // even if the player went with its scene.
    EXPECT_EQ(manager->CurrentPlayer.get(), first.get());
    Load("Hollowmere");
    EXPECT_EQ(manager->CurrentPlayer.get(), ScenePlayer());
    // Rules out that the comparison above held only because both sides were null.
    EXPECT_TRUE(manager->CurrentPlayer);
}

TEST_F(GameManagerSceneTest, StartGameLoadsTheNamedSceneOrReloadsTheActiveOne) {
    GameManager* manager = CreateManager();
    ASSERT_TRUE(
        actor_test::SetField(*manager, "m_GameScenes", std::vector<std::string>{"MainMenu", "Hollowmere"}));
    // The index counts from zero into the list set above, so 1 names Hollowmere.
    manager->StartGame(1);
    // The cursor is locked within the call itself, before the step that brings in the scene.
    EXPECT_EQ(platform::Cursor::lockState(), platform::CursorLockMode::Locked);
    EXPECT_FALSE(platform::Cursor::visible());
    engine.Step(0.02f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Hollowmere");
    platform::Ref<Player> before(ScenePlayer());
    // A negative index reloads the active scene instead of selecting from the list.
    manager->StartGame(-1);
    engine.Step(0.02f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Hollowmere");
    EXPECT_FALSE(before) << "reloaded: a fresh copy of the scene";
    EXPECT_NE(ScenePlayer(), nullptr);
}

// Ground is a box on layer 8 whose top face is at y = 0.
class SpawnGroundTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(kGroundLayer);
        // The box is 1 high and centred at -0.5, so its top is at -0.5 + 0.5 = 0, and a spawn
        // point's height equals its distance to the ground.
        ground->transform().SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<platform::BoxCollider>()->size = Vector3(100, 1, 100);
        // The spawn test steps no frame, so the ground's pose has to be handed to the physics
        // world explicitly.
        physics.SyncTransforms();
    }
    PlayerSpawnPoints* SpawnPointAt(const Vector3& position, int groundMask) {
        GameObject* point = GameObject::Create("SpawnPoint");
        point->transform().SetPosition(position);
        auto* spawnPoints = point->AddComponent<PlayerSpawnPoints>();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(actor_test::SetField(*spawnPoints, "m_GroundLayerMask", groundMask));
        return spawnPoints;
    }
    static constexpr int kGroundLayer = 8;
    platform::PhysicsWorld physics{engine};
};

TEST_F(SpawnGroundTest, SpawnPointIsDroppedOntoGroundWithinReach) {
    struct Case {
        float height;
        int mask;
        float spawnedAt;
    };
    // The mask holds one bit per layer, so layer 8 is 1 << 8 = 256. The ground lies at 0: from 1.5
    // it is within 2 m and the result is 0 + 0.1, while from 2.5 the point is returned unchanged.
    const Case cases[] = {
        {1.5f, 1 << kGroundLayer, 0.1f},  // ground within 2 m: just above it
        {2.5f, 1 << kGroundLayer, 2.5f},  // out of reach: the point itself
        {1.5f, 1 << 9, 1.5f},             // not a ground layer
        {1.5f, 0, 1.5f},                  // the default mask: nothing is ground
    };
    for (const Case& c : cases) {
        PlayerSpawnPoints* spawnPoints = SpawnPointAt(Vector3(2, c.height, 3), c.mask);
        // The spawn point has no children, so it is the sole candidate and the random choice
        // cannot affect the result.
        const Vector3 spawned = spawnPoints->GetRandomSpawnPoint();
        EXPECT_NEAR(spawned.y, c.spawnedAt, 1e-3f) << "height " << c.height << " mask " << c.mask;
        EXPECT_NEAR(spawned.x, 2.f, 1e-4f);
        EXPECT_NEAR(spawned.z, 3.f, 1e-4f);
        engine.DestroyImmediate(&spawnPoints->gameObject());
    }
}

TEST_F(GameManagerTest, WithoutSpawnPointsRespawnLeavesThePlayerWhereAndHowItStood) {
    GameManager* manager = CreateManager();
    Player* player = CreatePlayer(Vector3(3, 1, -2));
    player->transform().SetEulerAngles(Vector3(0, 40, 0));
    // Kept as a quaternion and compared by angle, since Euler angles read back may differ for the
    // same rotation.
    const platform::Quaternion facing = player->transform().rotation();
    manager->CurrentPlayer = player;
    manager->SetPlayerPosition();
    EXPECT_EQ(player->transform().position(), Vector3(3, 1, -2));
    EXPECT_LT(platform::math::Angle(player->transform().rotation(), facing), 1e-3f);
}

TEST_F(GameManagerTest, RespawnPicksAnActiveSpawnPointAndAWholeDegreeTurn) {
    GameManager* manager = CreateManager();
    // Starts away from all the points, so a respawn that failed to move the player would add 50 to
    // the set below.
    Player* player = CreatePlayer(Vector3(50, 0, 50));
    manager->CurrentPlayer = player;
    GameObject* points = GameObject::Create("SpawnPoints");
    // The object carrying the component is a candidate too, which is why x = 0 is expected beside
    // the active child's x = 10.
    points->transform().SetPosition(Vector3(0, 5, 0));
    GameObject::Create("East", points)->transform().SetPosition(Vector3(10, 5, 0));
    GameObject* closed = GameObject::Create("Closed", points);
    closed->transform().SetPosition(Vector3(-10, 5, 0));
    closed->SetActive(false);
    points->AddComponent<PlayerSpawnPoints>();

    std::set<float> xs;
    // With two candidates, 40 draws leave practically no chance of missing one.
    for (int i = 0; i < 40; ++i) {
        manager->SetPlayerPosition();
        const Vector3 at = player->transform().position();
        xs.insert(at.x);
        EXPECT_EQ(at.y, 5.f) << "no ground layers: the point as placed";
        const float yaw = player->transform().eulerAngles().y;
        // The tolerance covers rounding in the conversion from degrees to a quaternion and back.
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);
    }
    EXPECT_EQ(xs, (std::set<float>{0.f, 10.f})) << "the inactive child is no spawn point";
}

TEST_F(GameManagerTest, SpawnPointAtTheOriginCountsAsNone) {
    GameManager* manager = CreateManager();
    manager->CurrentPlayer = CreatePlayer(Vector3(4, 0, 4));
    GameObject::Create("SpawnPoints")->AddComponent<PlayerSpawnPoints>();
    // The zero vector stands for no spawn point, so the player's own position is returned. A point
    // meant to be used must therefore not lie exactly at the origin.
    EXPECT_EQ(manager->GetSpawnPoint(), Vector3(4, 0, 4));
}

TEST_F(GameManagerTest, StartGameWithAnIndexOutsideTheScenesWarnsAndLoadsNothing) {
    GameManager* manager = CreateManager();
    // Must exist before the call, as it counts what is logged during its lifetime.
    platform::LogCapture log;
    manager->StartGame(3);
    EXPECT_EQ(log.Count(platform::Log::Level::Warning, "No game scene at index 3"), 1);
}

TEST_F(GameManagerTest, WorldNorthTurnsTheForwardAxisByItsAngle) {
    WorldManager* world = GameObject::Create("World")->AddComponent<WorldManager>();
    ASSERT_TRUE(actor_test::SetField(*world, "m_NorthAngleDirection", 90.f));
    EXPECT_EQ(WorldManager::Instance(), world);
    // A turn of 90 degrees about the vertical axis takes forward (0, 0, 1) to (1, 0, 0).
    const Vector3 north = WorldManager::Instance()->NorthDirection();
    EXPECT_NEAR(north.x, 1.f, 1e-5f);
    EXPECT_NEAR(north.z, 0.f, 1e-5f);
}

TEST_F(GameManagerTest, SingletonFindsTheNextInstanceOnceItsOwnIsDestroyed) {
    WorldManager* first = GameObject::Create("World")->AddComponent<WorldManager>();
    WorldManager* second = GameObject::Create("World2")->AddComponent<WorldManager>();
    // This first access finds an instance and settles on it, although a second one exists.
    EXPECT_EQ(WorldManager::Instance(), first);
    engine.Destroy(&first->gameObject());
    // Destroy takes effect in the step, after which the singleton has to search again and finds
    // the remaining object.
    engine.Step(0.02f);
    EXPECT_EQ(WorldManager::Instance(), second);
}

}  // namespace
