// A launcher and its shafted projectiles: damage by speed, a surface right in front of the camera,
// sticking or not, the loaded bolt on the model, a projectile launched twice, a launcher without a
// projectile, the twang, and how many bolts a long volley leaves in the world.
#include <algorithm>
#include <memory>
#include <vector>

#include "GunTestSupport.h"
#include "framework/actor/IDamageable.h"
#include "framework/equipment/LauncherInfo.h"
#include "framework/equipment/LauncherWeapon.h"
#include "framework/equipment/ShaftedProjectile.h"
#include "framework/world/ObjectPool.h"
#include "framework/world/PoolingManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace equipment_test {
namespace {

inline constexpr const char* kLauncherAssets = HM_SOURCE_DIR "/tests/fixtures/equipment/launcher";
inline constexpr int kBolts = 52;

class DamageRecords : public Component, public Varnholt::IDamageable {
    HM_COMPONENT(DamageRecords)

public:
    std::vector<Varnholt::DamageInfo> taken;
    void TakeDamage(const Varnholt::DamageInfo& damage) override { taken.push_back(damage); }
};

// The tests load a crossbow through the item, fire it through the player's UseItem and step frames
// until the bolt leaves. Launches are counted from FireHitPoints, apart from the press, because
// the bolt may leave some frames after it.
class LauncherTest : public ControllerFixture {
protected:
    void SetUp() override {
        // The pooling manager has to exist before the base class builds the crossbow in its own
        // SetUp. The listeners below come after it, since the crossbow pointer is set there.
        pools = engine.CreateObject("Pools")->AddComponent<Varnholt::Pooling::PoolingManager>();
        ControllerFixture::SetUp();
        player->UseItem.AddListener([](bool, int) {});
        crossbow->FireHitPoints.AddListener([this](const std::vector<Vector3>&) { ++launches; });
    }
    void AddItems(GameObject& handlerObject) override {
        crossbow = AddItem<LauncherWeapon>(handlerObject, "Crossbow", "crossbow", "CrossbowInfo");
        // The child's name has to match the path authored on the next line, which is how the
        // crossbow finds the bolt shown on its model.
        loaded = engine.CreateObject("LoadedBolt", &crossbow->gameObject());
        Author(*crossbow, R"({"m_LauncherSettings": {"FPProjectilePath": "LoadedBolt"}})");
    }
    void AddParts(GameObject& root) override {
        ControllerFixture::AddParts(root);
        root.AddComponent<Varnholt::EntityDamageDealer>();
    }

    LauncherInfo& Info() { return dynamic_cast<LauncherInfo&>(crossbow->EInfo()); }

    // A crossbow drawn with `magazine` bolts in it and `reserve` in the backpack.
    void DrawCrossbow(int magazine, int reserve = 0) {
        std::shared_ptr<Item> item = Item::Create("crossbow", 1);
        item->GetProperty("Ammo")->SetInteger(magazine);
        Holster()[0].SetItem(item, false);
        if (reserve > 0) inventory->AddItem(kBolts, reserve, Varnholt::Items::ItemContainerFlags::Storage);
        Draw(item);
    }

    // A wall across the line of fire with its front face `distance` ahead, under a stretched parent
    // as a house's walls are.
    DamageRecords* Wall(float distance) {
        GameObject* house = engine.CreateObject("House");
        GameObject* wall = engine.CreateObject("Wall", house);
        // The wall is 0.1 m thick, so its centre lies 0.05 m behind the front face: a distance of
        // 1 puts it at 1.05. The house itself keeps an even scale, and only the wall is stretched.
        wall->transform().SetPosition(Vector3(0, 0, distance + 0.05f));
        wall->transform().SetLocalScale(Vector3(6, 4, 0.1f));
        wall->AddComponent<BoxCollider>();
        // Hands the new transforms to physics at once, so that a ray cast before the next physics
        // step already meets the wall.
        Physics::SyncTransforms();
        return wall->AddComponent<DamageRecords>();
    }

    // The pointer is not checked, so this may be called only while the crossbow has a pool.
    Varnholt::Pooling::ObjectPool& Pool() { return *crossbow->ProjectilePool(); }

    std::vector<ShaftedProjectile*> Bolts(bool includeInactive) {
        std::vector<ShaftedProjectile*> found;
        engine.FindObjectsOfType(found, includeInactive);
        return found;
    }

    // Fires and steps frame by frame until a bolt leaves the launcher; that bolt.
    ShaftedProjectile* FireAndWaitForLaunch() {
        // Bolts already launched are noted first, so that one from an earlier shot is not mistaken
        // for the new one. A noted bolt that the pool takes back and launches again would not be
        // returned.
        std::vector<ShaftedProjectile*> flying;
        for (ShaftedProjectile* bolt : Bolts(false))
            if (bolt->IsLaunched()) flying.push_back(bolt);
        const int before = launches;
        // An ASSERT can't be used in a method that returns a value. A refused shot is recorded as
        // a failure here, and callers see a null pointer if nothing leaves within 60 frames.
        EXPECT_TRUE(player->UseItem.Try(false, 0));
        for (int frame = 0; frame < 60 && launches == before; ++frame) engine.Step(kDt);
        for (ShaftedProjectile* bolt : Bolts(false))
            if (bolt->IsLaunched() && std::find(flying.begin(), flying.end(), bolt) == flying.end()) return bolt;
        return nullptr;
    }

    AssetsAt launcherAssets{kLauncherAssets};
    PhysicsWorld physics;
    // The null device lets audio sources play and be asked about it without any sound hardware.
    AudioSystem audio{AudioSystem::Options{AudioSystem::Device::Null}};
    Varnholt::Pooling::PoolingManager* pools = nullptr;
    LauncherWeapon* crossbow = nullptr;
    GameObject* loaded = nullptr;
    int launches = 0;
};

TEST_F(LauncherTest, DamageFollowsTheSpeedAtImpact) {
    struct Case {
        float speed;
        float damage;
    };
    // 1 - speed / 50 read on the curve through (0, 1), (0.8, 0.5), (1, 0), times 100.
    for (const Case c : {Case{50, 100}, Case{80, 100}, Case{10, 50}}) {
        DamageRecords* wall = Wall(6);
        Info().Launching.LaunchSpeed = c.speed;
        DrawCrossbow(1);
        ASSERT_NE(FireAndWaitForLaunch(), nullptr);
        // The slowest bolt covers the 6 m in about 0.6 s, so one second is enough for all three.
        Wait(1);
        ASSERT_EQ(wall->taken.size(), 1u) << c.speed;
        EXPECT_NEAR(wall->taken[0].Delta, -c.damage, 0.01f) << c.speed << " m/s";
        EXPECT_EQ(wall->taken[0].DamageType, Varnholt::DamageType::Stab);
        EXPECT_EQ(wall->taken[0].Source.get(), player);
        // Removing the house takes its wall along, so the next case's bolt meets only its own
        // wall. The wall pointer must not be used after this.
        engine.DestroyImmediate(wall->gameObject().parent());
    }
}

// The helper returns in the frame of the launch, so a bolt that is already done was stopped by a
// check made at launch and not by its flight.
TEST_F(LauncherTest, AWallOneMetreAheadIsStruckInTheLaunchFrame) {
    DamageRecords* wall = Wall(1);
    DrawCrossbow(1);
    ShaftedProjectile* bolt = FireAndWaitForLaunch();
    ASSERT_NE(bolt, nullptr);
    EXPECT_TRUE(bolt->IsDone()) << "no physics step has run since the launch";
    EXPECT_EQ(wall->taken.size(), 1u);
    // The bolt's position is its tip: the wall's face is at 1 m and the tip 0.2 m deeper.
    EXPECT_NEAR(bolt->transform().position().z, 1.2f, 1e-3f) << "the tip 0.2 m into the wall";
}

TEST_F(LauncherTest, AStuckBoltHoldsStillOnTheWallsHouseAndALooseOneIsLeftToPhysics) {
    for (const bool sticking : {true, false}) {
        DamageRecords* wall = Wall(4);
        GameObject* house = wall->gameObject().parent();
        // Inactive bolts are included because the next one fired may come from the pool or be
        // copied from a template. The setting has to be in place before the draw and the shot.
        for (ShaftedProjectile* bolt : Bolts(true))
            Author(*bolt, sticking ? R"({"m_AllowSticking": true})" : R"({"m_AllowSticking": false})");
        DrawCrossbow(1);
        ShaftedProjectile* bolt = FireAndWaitForLaunch();
        ASSERT_NE(bolt, nullptr);
        Wait(1.5f);
        EXPECT_TRUE(bolt->IsDone());
        EXPECT_EQ(wall->taken.size(), 1u) << "one impact, then no more checks";
        Rigidbody* body = bolt->GetComponent<Rigidbody>();
        // A stuck bolt is kinematic so that physics can't move it; a loose one stays dynamic and
        // hangs on nothing.
        EXPECT_EQ(body->isKinematic(), sticking);
        // The stretched wall would shear the shaft: it hangs on the evenly scaled house.
        EXPECT_EQ(bolt->gameObject().parent() == house, sticking);
        EXPECT_TRUE(bolt->GetComponent<BoxCollider>()->enabled()) << "the collider is back on";
        engine.DestroyImmediate(house);
    }
}

TEST_F(LauncherTest, ABoltLoosedUpwardComesDownPointFirstAndSticksInTheGround) {
    GameObject* ground = engine.CreateObject("Ground");
    // The slab is 1 m high around y = -1.5, so its top lies at y = -1, and it reaches from z = -10
    // to z = 50.
    ground->transform().SetPosition(Vector3(0, -1.5f, 20));
    ground->transform().SetLocalScale(Vector3(40, 1, 60));
    ground->AddComponent<BoxCollider>();
    DamageRecords* earth = ground->AddComponent<DamageRecords>();
    Physics::SyncTransforms();
    for (ShaftedProjectile* bolt : Bolts(true)) bolt->GetComponent<Rigidbody>()->SetUseGravity(true);
    handler->transform().SetLocalEulerAngles(Vector3(-20, 0, 0));  // aimed 20 degrees up
    // At 15 m/s and 20 degrees the bolt rises at about 5.1 m/s. Under ordinary gravity it reaches
    // the ground after some 1.2 s and 17 m, inside both the wait and the slab.
    Info().Launching.LaunchSpeed = 15;
    DrawCrossbow(1);
    ShaftedProjectile* bolt = FireAndWaitForLaunch();
    ASSERT_NE(bolt, nullptr);
    Wait(3);
    EXPECT_TRUE(bolt->IsDone()) << "held level, it would have looked past the ground it fell to";
    EXPECT_EQ(earth->taken.size(), 1u);
    // By then it falls at about 6.8 m/s against 14.1 m/s forward, a slope of roughly -0.43, so the
    // limit holds only if the bolt turns with its flight.
    EXPECT_LT(bolt->transform().forward().y, -0.3f) << "point first on the way down";
    EXPECT_LT(bolt->transform().position().y, -1) << "its tip in the ground";
    EXPECT_GT(bolt->transform().position().z, 10) << "after an arc";
}

TEST_F(LauncherTest, TheLoadedBoltShowsWithABoltInTheMagazineAndComesBackDuringAReload) {
    // Three bolts in reserve don't count: the model shows a bolt only for one in the magazine.
    DrawCrossbow(0, 3);
    EXPECT_FALSE(loaded->activeSelf()) << "drawn empty";
    DrawCrossbow(1, 3);
    EXPECT_TRUE(loaded->activeSelf());
    ASSERT_NE(FireAndWaitForLaunch(), nullptr);
    EXPECT_FALSE(loaded->activeSelf()) << "gone with the launch";
    ASSERT_TRUE(player->Reload.TryStart());
    // The two waits bracket the delay of one second: still hidden at 0.9 s, shown at 1.1 s.
    Wait(0.9f);
    EXPECT_FALSE(loaded->activeSelf()) << "within EnableFPProjectileReloadDelay";
    Wait(0.2f);
    EXPECT_TRUE(loaded->activeSelf()) << "laid in a second into the reload";
}

TEST_F(LauncherTest, ASecondLaunchOnlyWarns) {
    Wall(5);
    DrawCrossbow(1);
    ShaftedProjectile* bolt = FireAndWaitForLaunch();
    ASSERT_NE(bolt, nullptr);
    int launchedMessages = 0;
    // The listener is added after the first launch, so it would hear only the second one.
    bolt->Launched.AddListener([&] { ++launchedMessages; });
    // Taken as a copy, since a reference could follow the body and the comparison would prove
    // nothing.
    const Vector3 velocity = bolt->GetComponent<Rigidbody>()->velocity();
    bolt->Launch(player);
    EXPECT_EQ(log.Count(Log::Level::Warning, "Already launched this projectile!"), 1);
    EXPECT_EQ(launchedMessages, 0);
    EXPECT_EQ(bolt->Launcher(), player);
    EXPECT_EQ(bolt->GetComponent<Rigidbody>()->velocity(), velocity) << "still in flight as it was";
}

TEST_F(LauncherTest, WithoutAProjectileEachShotReportsItAndStillSpendsItsBolt) {
    // Emptied before the draw, so that the crossbow is equipped without anything to launch.
    Info().Launching.ProjectileTemplate = {};
    DrawCrossbow(1, 2);
    for (int shot = 1; shot <= 2; ++shot) {
        ASSERT_TRUE(player->UseItem.Try(false, 0));
        // The bolt is spent on the press, while the error is looked for only after the wait, when
        // the launch would be due.
        EXPECT_EQ(crossbow->CurrentAmmoInfo.Val().CurrentInMagazine, 0) << "the shot used its bolt";
        Wait(0.5f);
        EXPECT_EQ(log.Count(Log::Level::Error, "No Projectile prefab assigned in the inspector! Please assign one."), shot);
        ASSERT_TRUE(player->Reload.TryStart());
        // Lets the reload finish, so the next pass starts with one bolt again. Of three bolts two
        // are shot and the third ends in the magazine, which leaves the reserve at zero.
        Wait(2.5f);
    }
    EXPECT_EQ(launches, 0) << "nothing launched, no shot effects";
    EXPECT_EQ(crossbow->CurrentAmmoInfo.Val().CurrentInStorage, 0);
}

TEST_F(LauncherTest, TheTwangSoundsOncePerStickingImpactAndQuiversToRestOnItsHolder) {
    GameObject* house = Wall(3)->gameObject().parent();
    DrawCrossbow(1);
    ShaftedProjectile* bolt = FireAndWaitForLaunch();
    ASSERT_NE(bolt, nullptr);
    AudioSource* source = bolt->GetComponent<AudioSource>();
    int sounded = 0, quivers = 0;
    Quaternion last = bolt->transform().rotation();
    for (int frame = 0; frame < 90; ++frame) {
        engine.Step(kDt);
        // Stopping the source as soon as it plays turns each start into one count. Left playing, a
        // single twang would be counted on every frame it lasts.
        if (source->isPlaying()) ++sounded, source->Stop();
        // The dot product of two unit rotations is 1 when they are equal. Below 0.99999 the bolt
        // has turned by more than about half a degree since the last frame, which leaves rounding
        // noise out.
        if (glm::dot(last, bolt->transform().rotation()) < 0.99999f) ++quivers;
        last = bolt->transform().rotation();
    }
    EXPECT_EQ(sounded, 1);
    EXPECT_GT(quivers, 5) << "the bolt quivered about its pivot";
    EXPECT_EQ(bolt->gameObject().parent(), house);
    // At rest, it follows its holder without a stray pivot object behind.
    house->transform().SetPosition(Vector3(0, 2, 0));
    // Read after the house has moved, so the bolt has already been carried along. Any change in
    // the next frame would then be a quiver still running or a pull back to the old place.
    const Vector3 before = bolt->transform().position();
    engine.Step(kDt);
    EXPECT_EQ(bolt->transform().position(), before) << "no quiver left";
    // The pivot used for the quiver would show up as a third child if it were left behind.
    EXPECT_EQ(house->transform().childCount(), 2u) << "the wall and the bolt";
}

TEST_F(LauncherTest, ALongVolleyKeepsAtMostThePoolsBoltsInTheWorld) {
    Wall(20);
    // A magazine of 200 spares the forty shots a reload.
    Info().Shooting.MagazineSize = 200;
    DrawCrossbow(200);
    for (int shot = 1; shot <= 40; ++shot) {
        ASSERT_TRUE(player->UseItem.Try(false, 0)) << shot;
        Wait(0.4f);
        // Checked on each shot, so that every press has launched its bolt before the next one
        // comes.
        ASSERT_EQ(launches, shot);
    }
    // Gives the last bolt time to reach the wall, since the count below takes only bolts that are
    // done.
    Wait(1);
    EXPECT_LE(Pool().currentSize(), LauncherWeapon::kPoolMaxSize);
    EXPECT_LE(static_cast<int>(Bolts(true).size()), LauncherWeapon::kPoolMaxSize + 2)
        << "the pool's bolts, its template copy and the launcher's";
    int stuck = 0;
    // Inactive copies are left out here, and each finished bolt adds one. The exact match shows
    // recycling only as long as the volley is longer than kPoolMaxSize.
    for (ShaftedProjectile* bolt : Bolts(false)) stuck += bolt->IsDone();
    EXPECT_EQ(stuck, LauncherWeapon::kPoolMaxSize) << "the oldest bolts were taken back for the newest";
}

}  // namespace
}  // namespace equipment_test
