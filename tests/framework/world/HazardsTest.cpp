// Hazards and breakables: wearing down and breaking once, leaks, blasts with their falloff and
// chains, fire ticks, and charges that go off after their delay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WorldTestSupport.h"
#include "framework/actor/Entity.h"
#include "framework/actor/EntityDamageDealer.h"
#include "framework/actor/GenericVitals.h"
#include "framework/actor/Hitbox.h"
#include "framework/actor/IDamageable.h"
#include "framework/items/ItemDatabase.h"
#include "framework/player/DamageInfo.h"
#include "framework/world/DestructibleObject.h"
#include "framework/world/Explosion.h"
#include "framework/world/Explosive.h"
#include "framework/world/ExplosiveBarrel.h"
#include "framework/world/Fire.h"
#include "framework/world/LootContainer.h"
#include "framework/world/OnCollisionBehaviour.h"
#include "framework/world/WaterBarrel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace Varnholt;
using platform::GameObject;
using platform::Vector3;

// One frame at 60 a second. Delays are checked in steps of this size, so the tests leave margins
// around a due time, such as 1.4 s and then 0.2 s more for a delay of 1.5 s.
constexpr float kDt = 1.f / 60;

using worldtest::Author;
using Target = worldtest::DamageRecorder;

// Stands for the job's task list: counts the break events bound to it in data.
class TaskBoard : public platform::Component {
    // The name given here is how data refers to this type: Window() binds its event to
    // "HazardTaskBoard.OnObjectDestroyEvent", not to TaskBoard.
    HM_COMPONENT(HazardTaskBoard)
public:
    // Ids in the order they arrive, repeats included, so a task reported twice shows up as a
    // second entry.
    std::vector<int> broken;
    void OnObjectDestroyEvent(int id) { broken.push_back(id); }
};
// Runs during static initialization, before any test body, so the method can already be found by
// name when Window() reads its event from JSON. The string must match the method part of the name
// used there.
const bool registered = platform::TypeRegistry::Add<TaskBoard>()
                            .Method("OnObjectDestroyEvent", &TaskBoard::OnObjectDestroyEvent)
                            .done();

// Builds small scenes out of real components and hurts them directly. Objects are made through the
// engine and held here as plain pointers, so a pointer to something a test destroys must not be
// used after the frame that removes it.
class HazardsTest : public ::testing::Test {
protected:
    // The path and the asset database are static, so they are set afresh for each test rather than
    // inherited from the one before. The object has to be called "Board" because Window() finds it
    // by that path.
    void SetUp() override {
        platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/world");
        platform::AssetDatabase::Clear();
        board = engine.CreateObject("Board")->AddComponent<TaskBoard>();
    }
    // Also undoes the switch to the items fixtures that the loot test makes, so no later test in
    // the same process inherits either path or the assets loaded from it.
    void TearDown() override {
        platform::Paths::SetStreamingAssetsPath("");
        platform::AssetDatabase::Clear();
    }
    // Runs whole frames rather than jumping the clock, so timers, ticks and physics all advance on
    // the way.
    void Wait(float seconds) { engine.StepSeconds(seconds, kDt); }

    // The tests pass world positions even with a parent: the limbs of the actor at (8, 0, 0) are
    // themselves given (8, 0, 0). The collider is what lets a blast find the object.
    GameObject* Box(const std::string& name, const Vector3& at, GameObject* parent = nullptr) {
        GameObject* object = engine.CreateObject(name, parent);
        object->transform().SetPosition(at);
        object->AddComponent<platform::BoxCollider>();
        return object;
    }
    // A recorder keeps every hit it is given and has no health to run out, so a test can count
    // hits and compare amounts.
    Target* TargetAt(const Vector3& at) { return Box("Target", at)->AddComponent<Target>(); }

    // A window of 100 health whose break event completes task 7.
    DestructibleObject* Window(const Vector3& at) {
        // The window gets a parent so that a test can tell a broken copy placed beside it from one
        // placed inside it, where it would be hidden along with the window.
        GameObject* room = engine.CreateObject("Room");
        GameObject* window = Box("Window", at, room);
        GameObject* shards = engine.CreateObject("Shards", window);
        Box("Piece", at, shards)->AddComponent<platform::Rigidbody>();
        // The shards are only a template here. They stay hidden while the window is whole, and
        // breaking shows a copy of them instead.
        shards->SetActive(false);
        auto* breakable = window->AddComponent<DestructibleObject>();
        // The paths spell out the names created above, so renaming an object means changing its
        // path too. Health is not set, so the 100 that the tests count from is the component's own
        // default.
        Author(*breakable, R"({"m_DestroyedVersion": {"path": "Room/Window/Shards"},
            "m_DebrisFragments": [{"m_Piece": {"path": "Room/Window/Shards/Piece"}}],
            "m_DamageResistance": {"m_BulletResistance": 0.5},
            "DestroyEvent": [{"target": {"path": "Board"}, "method": "HazardTaskBoard.OnObjectDestroyEvent", "argument": 7}]})");
        return breakable;
    }

    // An explosion of `damage` at the centre, on an object of its own.
    Explosion* Blast(const Vector3& at, float damage, float radius, GameObject* parent = nullptr) {
        // With a barrel as parent, this name gives the path "Barrel/Blast" that Barrel() refers
        // to. Creating the explosion hurts nobody; the tests or the barrel set it off.
        GameObject* object = engine.CreateObject("Blast", parent);
        object->transform().SetPosition(at);
        auto* explosion = object->AddComponent<Explosion>();
        Author(*explosion, R"({"m_Damage": )" + std::to_string(damage) + R"(, "m_Radius": )" +
                               std::to_string(radius) + "}");
        return explosion;
    }

    // The radius of 15 is wide compared with the distances in the tests, so little is lost on the
    // way: at 3 units a blast of 20 still does 20 * (1 - 9/225) = 19.2. The blast is made before
    // the barrel's data is read, since that data points to it.
    ExplosiveBarrel* Barrel(const Vector3& at, float health, float damage) {
        GameObject* barrel = Box("Barrel", at);
        Blast(at, damage, 15, barrel);
        auto* explosive = barrel->AddComponent<ExplosiveBarrel>();
        Author(*explosive,
               R"({"m_Health": )" + std::to_string(health) + R"(, "m_Explosion": {"path": "Barrel/Blast"}})");
        return explosive;
    }

    // Members are destroyed in reverse order: the physics world goes first, then the engine with
    // its objects, and the log capture last, so it is still there for anything logged during the
    // shutdown.
    platform::LogCapture log;
    platform::Engine engine;
    platform::PhysicsWorld physics;
    TaskBoard* board = nullptr;
};

// Follows 100 health through three hits: 40 halved to 20 leaves 80, a positive 10 counts as damage
// and is halved to 5 for 75, and 60 from an explosion comes off whole for 15. The window is still
// standing, so no task may have been reported.
TEST_F(HazardsTest, ADestructibleWearsDownByTypeAndAnyChange) {
    DestructibleObject* window = Window(Vector3(0));
    engine.Step(kDt);
    window->TakeDamage(DamageInfo(-40, DamageType::Bullet, nullptr, nullptr));
    EXPECT_FLOAT_EQ(window->CurrentHealth(), 80) << "bullets are halved";
    // The sign is ignored: with a signed sum this would give 85 instead of 75.
    window->TakeDamage(DamageInfo(10, DamageType::Bullet, nullptr, nullptr));
    EXPECT_FLOAT_EQ(window->CurrentHealth(), 75) << "healing is no repair for glass";
    window->TakeDamage(DamageInfo(-60, DamageType::Explosion, nullptr, nullptr));
    EXPECT_FLOAT_EQ(window->CurrentHealth(), 15) << "explosions are never resisted";
    EXPECT_TRUE(board->broken.empty());
}

// Checks both sides of a break: what the player sees, a live copy of the shards in place of the
// window, and what is left behind, a hidden window back at full health that ignores further hits.
TEST_F(HazardsTest, ADestructibleBreaksOnceShowingAFreshCopyAndReportsItsTaskOnce) {
    DestructibleObject* window = Window(Vector3(0, 1, 0));
    engine.Step(kDt);
    // Twice the window's health in one hit, with a point, a direction and a force, so that there
    // is something to throw the pieces with.
    window->TakeDamage(DamageInfo(-200, Vector3(0, 1, 0), Vector3(0, 0, 1), 5, nullptr, nullptr));
    EXPECT_EQ(board->broken, std::vector<int>{7});
    EXPECT_FALSE(window->gameObject().activeSelf());
    GameObject* copy = window->LastBrokenCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), window->gameObject().parent()) << "beside the window, not in it";
    auto* piece = copy->Find("Piece")->GetComponent<platform::Rigidbody>();
    // No frame has run since the hit, so gravity cannot account for this speed; it comes from the
    // break itself. Either direction will do.
    EXPECT_GT(std::fabs(piece->velocity().y), 0) << "the shards the player sees fly";

    // Without the check for a hidden object, this hit of 200 would again exceed the restored 100
    // health and report task 7 a second time.
    window->TakeDamage(DamageInfo(-200, nullptr, nullptr));
    EXPECT_EQ(board->broken.size(), 1u) << "a hidden window cannot break again";
    EXPECT_FLOAT_EQ(window->CurrentHealth(), 100) << "whole again for whoever shows it";
    EXPECT_EQ(window->transform().position(), Vector3(0, 1, 0));
    // Leaves 0.2 s, or 12 frames, beyond the ten seconds. The copy is destroyed in that time, so
    // the pointers `copy` and `piece` must not be used from here on.
    Wait(10.2f);
    EXPECT_EQ(window->LastBrokenCopy(), nullptr) << "the debris goes after ten seconds";
}

// Damage is full * (1 - d²/r²). With 100 and a radius of 10, a target 5 away takes 100 * (1 -
// 25/100) = 75, and one on the rim takes nothing.
TEST_F(HazardsTest, AnExplosionFallsOffWithTheSquareOfTheDistance) {
    Explosion* blast = Blast(Vector3(0), 100, 10);
    struct Case {
        float distance;
        float damage;
    };
    // At 14 the bare formula would give 100 * (1 - 1.96) = -96, which would heal, so the result
    // has to stop at zero. At distance 0 there is no direction to normalize, and a zero vector is
    // expected.
    for (const Case c : {Case{0, 100}, Case{5, 75}, Case{10, 0}, Case{14, 0}}) {
        GameObject* at = engine.CreateObject("At");
        at->transform().SetPosition(Vector3(c.distance, 0, 0));
        const DamageInfo damage = blast->CreateDamageBasedOnDistance(at->transform(), nullptr);
        // Harm is a negative Delta, hence the change of sign before comparing with the table.
        EXPECT_NEAR(-damage.Delta, c.damage, 1e-3) << "at " << c.distance;
        EXPECT_EQ(damage.DamageType, DamageType::Explosion);
        EXPECT_EQ(damage.HitDirection, c.distance > 0 ? Vector3(1, 0, 0) : Vector3(0));
    }
}

// One blast against three kinds of target: an actor made of several hit boxes, a loose body, and a
// breakable that is no actor at all.
TEST_F(HazardsTest, AnExplosionHurtsAnActorOnceWhateverItsHitBoxesAndPushesLooseBodies) {
    GameObject* actor = engine.CreateObject("Actor");
    actor->transform().SetPosition(Vector3(8, 0, 0));
    auto* entity = actor->AddComponent<Entity>();
    actor->AddComponent<GenericVitals>();
    // All three limbs sit exactly at the actor's position, so whichever is found first gives the
    // same distance and the expected damage does not depend on the search order.
    for (const char* limb : {"Head", "Chest", "Legs"})
        Box(limb, Vector3(8, 0, 0), actor)->AddComponent<Hitbox>();
    GameObject* crate = Box("Crate", Vector3(-1, 0, 0));
    auto* body = crate->AddComponent<platform::Rigidbody>();
    // With gravity off and nothing touching the crate, the blast is what moves it.
    body->SetUseGravity(false);
    // One unit from the centre the window takes 200 * (1 - 1/100) = 198, well over its 100 health,
    // so it must break and report its task.
    DestructibleObject* window = Window(Vector3(0, 0, 1));
    engine.Step(kDt);

    Blast(Vector3(0), 200, 10)->ActivateDamage(nullptr);
    // At 8 of 10 units the damage is 200 * 0.36 = 72, which leaves 28. Counting two of the hit
    // boxes would already be 144 and kill the actor.
    EXPECT_NEAR(entity->Health.Val(), 100 - 200 * (1 - 0.64f), 0.01) << "hurt once, not once a hit box";
    engine.Step(kDt);
    EXPECT_LT(body->velocity().x, 0) << "pushed away from the centre";
    EXPECT_EQ(board->broken, std::vector<int>{7});
    EXPECT_FALSE(window->gameObject().activeSelf());
}

// The agent has no hit boxes, just plain colliders on its children, so the blast has to get from a
// collider to the agent above it and then remember that this agent has been dealt with.
TEST_F(HazardsTest, AnAgentIsHurtOnceThroughItsPackageByTheWholeDamage) {
    GameObject* guard = engine.CreateObject("Guard");
    guard->transform().SetPosition(Vector3(0, 0, 5));
    auto* agent = guard->AddComponent<platform::NpcAgent>();
    Box("Body", Vector3(0, 0.9f, 5), guard);
    Box("Head", Vector3(0, 1.7f, 5), guard);
    engine.Step(kDt);

    // Body gives d² = 25.81 and about 37.1 damage, Head gives 27.89 and about 36.1. The bounds
    // below accept either, but not the sum of both, which would leave about 27 health.
    Blast(Vector3(0), 50, 10)->ActivateDamage(nullptr);
    // The colliders sit farther than the root, so the first one found decides: 50 * (1 - d²/r²).
    EXPECT_GT(agent->currentHealth(), 100 - 38);
    EXPECT_LE(agent->currentHealth(), 100 - 33) << "hurt once, not once a collider";
    EXPECT_EQ(agent->currentHealth(), std::trunc(agent->currentHealth())) << "whole points only";
}

// The chain runs inside a single TakeDamage call, as no frame passes between the fatal hit and the
// checks. The second blast reaches back to the first barrel, so a barrel has to count as spent
// before its own blast lands, or the two would set each other off without end.
TEST_F(HazardsTest, ABarrelSetsOffTheNextAndEachBlastHurtsABystanderOnce) {
    ExplosiveBarrel* first = Barrel(Vector3(0), 10, 20);
    ExplosiveBarrel* second = Barrel(Vector3(3, 0, 0), 10, 20);
    // Halfway between the barrels, so both blasts arrive with the same strength: 20 * (1 -
    // 2.25/225) = 19.8.
    Target* bystander = TargetAt(Vector3(1.5f, 0, 0));
    engine.Step(kDt);

    first->TakeDamage(DamageInfo(-5, nullptr, nullptr));
    EXPECT_FALSE(first->Exploded()) << "5 of its 10 health left";
    first->TakeDamage(DamageInfo(-5, nullptr, nullptr));
    EXPECT_TRUE(first->Exploded());
    EXPECT_TRUE(second->Exploded()) << "set off by the first";
    ASSERT_EQ(bystander->hits.size(), 2u) << "one hit from each blast";
    for (const DamageInfo& hit : bystander->hits) {
        EXPECT_NEAR(hit.Delta, -20 * (1 - 2.25f / 225), 1e-3);
        EXPECT_EQ(hit.DamageType, DamageType::Explosion);
    }
    // The barrel object is still there at this point, since its removal waits for the next frame,
    // so it can be hit again and must ignore it.
    first->TakeDamage(DamageInfo(-50, nullptr, nullptr));
    EXPECT_EQ(bystander->hits.size(), 2u) << "a barrel explodes once";
    engine.Step(kDt);
    EXPECT_EQ(engine.activeScene().FindRoot("Barrel"), nullptr) << "both barrels are gone";
}

// Goes through the explosion and the return twice. The second round proves that the restored
// barrel really works and does not merely look whole.
TEST_F(HazardsTest, ABarrelThatComesBackHidesWhenItGoesOffAndIsWholeWhenEnabledAgain) {
    GameObject* job = engine.CreateObject("Job");
    ExplosiveBarrel* barrel = Barrel(Vector3(0), 10, 20);
    // A second reading of data over the first: it sets this one field and leaves the health of 10
    // and the link to the blast as Barrel() wrote them.
    Author(*barrel, R"({"m_ComesBackWhenEnabled": true})");
    // Moved only after Barrel() has read its data, because the path "Barrel/Blast" there starts at
    // the root of the scene.
    barrel->gameObject().SetParent(job);
    auto* body = barrel->GetComponent<platform::Collider>();
    Target* bystander = TargetAt(Vector3(1.5f, 0, 0));
    engine.Step(kDt);
    for (int round = 1; round <= 2; ++round) {
        barrel->TakeDamage(DamageInfo(-10, nullptr, nullptr));
        ASSERT_TRUE(barrel->Exploded()) << round;
        EXPECT_EQ(bystander->hits.size(), static_cast<size_t>(round));
        // A destroyed barrel would be gone after this frame, so finding it under the job
        // afterwards tells hiding from destroying.
        engine.Step(kDt);
        EXPECT_NE(job->transform().Find("Barrel"), nullptr) << "hidden, not destroyed";
        EXPECT_FALSE(body->enabled()) << "nothing left to hit";
        barrel->TakeDamage(DamageInfo(-10, nullptr, nullptr));
        EXPECT_EQ(bystander->hits.size(), static_cast<size_t>(round)) << "once a round";
        // Switching the parent off and on enables the barrel again without touching it directly.
        // No frame is run before the checks, so the restoring has to happen during SetActive.
        job->SetActive(false);  // the job ends, and is taken again
        job->SetActive(true);
        EXPECT_FALSE(barrel->Exploded());
        EXPECT_FLOAT_EQ(barrel->Health(), 10);
        EXPECT_TRUE(body->enabled());
        // A blast leaves its barrel when it goes off, so coming back includes attaching it again
        // and switching it off. Otherwise the next round would have nothing to set off.
        ASSERT_NE(job->transform().Find("Barrel/Blast"), nullptr) << "the blast is back on the barrel";
        EXPECT_FALSE(job->transform().Find("Barrel/Blast")->gameObject().activeSelf());
    }
}

// The water starts at 10 units and each hole drains one a second. Mass is 15 for the empty barrel
// plus 10 times the share of water left, which gives the 25 set on the body when full.
TEST_F(HazardsTest, AWaterBarrelLeaksWhereHitEmptiesFasterAndGrowsLighter) {
    GameObject* object = Box("Water", Vector3(0));
    auto* body = object->AddComponent<platform::Rigidbody>();
    body->SetMass(25);
    auto* barrel = object->AddComponent<WaterBarrel>();
    Author(*barrel, R"({"m_Rigidbody": {"path": "Water"}, "m_WaterFX": "prefabs/hazards/WaterJet"})");
    engine.Step(kDt);

    // A zero vector stands for a missing value: this hit has no point, and the next has a point
    // but no direction.
    barrel->TakeDamage(DamageInfo(-10, Vector3(0), Vector3(1, 0, 0), 0, nullptr, nullptr));
    barrel->TakeDamage(DamageInfo(-10, Vector3(0, 0.5f, 0), Vector3(0), 0, nullptr, nullptr));
    EXPECT_EQ(barrel->LeakCount(), 0u) << "no hole without a hit point and a direction";
    for (int i = 0; i < 3; ++i)
        barrel->TakeDamage(
            DamageInfo(-10, Vector3(0, 0.5f, 0.1f * i), Vector3(1, 0, 0), 0, nullptr, nullptr));
    EXPECT_EQ(barrel->LeakCount(), 3u);
    Wait(1);
    EXPECT_NEAR(barrel->CurrentWaterQuantity(), 7, 0.1) << "three jets, three units a second";
    EXPECT_NEAR(body->mass(), 15 + 0.7f * 10, 0.1);
    // The jets weaken with the water: a multiplier of 2 when full, so 1.4 with 7 of the 10 units
    // left.
    EXPECT_NEAR(barrel->Leaks()[0]->startSpeedMultiplier, 2 * 0.7f, 0.02);
    // Three seconds at three units would take 9, but only about 7 are left. The level has to stop
    // at zero, or the mass would fall below that of the empty barrel.
    Wait(3);
    EXPECT_NEAR(body->mass(), 15, 0.1) << "empty";
    for (const auto& leak : barrel->Leaks()) EXPECT_FALSE(leak->isEmitting());
    barrel->TakeDamage(DamageInfo(-10, Vector3(0, 0.5f, 0), Vector3(1, 0, 0), 0, nullptr, nullptr));
    EXPECT_EQ(barrel->LeakCount(), 3u) << "an empty barrel springs no leak";
}

// Time runs on through the whole test: full strength for the first checks, weaker ticks by about
// 5.5 s, and out by about 6.6 s. Changing one wait shifts all the later checks.
TEST_F(HazardsTest, AFireBurnsWhatStandsInItForItsStarterAndDiesDown) {
    GameObject* starter = engine.CreateObject("Starter");
    auto* dealer = starter->AddComponent<Entity>();
    starter->AddComponent<EntityDamageDealer>();
    GameObject* flames = engine.CreateObject("Fire");
    auto* fire = flames->AddComponent<Fire>();
    auto* trigger = flames->AddComponent<platform::SphereCollider>();
    trigger->isTrigger = true;
    Target* victim = TargetAt(Vector3(0, 0, 0.5f));
    Target* passer = TargetAt(Vector3(0, 0, -0.5f));
    engine.Step(kDt);

    // The victim is reported twice, as can happen to a target with more than one collider, and
    // must still be listed once or each tick would hurt it double.
    fire->OnTriggerEnter(*victim->GetComponent<platform::Collider>());
    fire->OnTriggerEnter(*victim->GetComponent<platform::Collider>());
    fire->ActivateDamage(dealer);
    EXPECT_EQ(victim->hits.size(), 1u) << "the first tick at once, once per target";
    // Ticks come every 0.25 s: one at the start, then at 0.25, 0.5 and 0.75. Stopping at 0.9
    // leaves room on both sides before the fifth at 1 s.
    Wait(0.9f);
    ASSERT_EQ(victim->hits.size(), 4u) << "four ticks a second";
    EXPECT_FLOAT_EQ(victim->hits.back().Delta, -10);
    EXPECT_EQ(victim->hits.back().DamageType, DamageType::Fire);
    EXPECT_EQ(victim->hits.back().Source.get(), dealer);

    fire->OnTriggerEnter(*passer->GetComponent<platform::Collider>());
    // The passer stands in the fire from about 0.9 s to 1.2 s, which takes in the tick at 1 s.
    // That is why at least one hit is certain.
    Wait(0.3f);
    fire->OnTriggerExit(*passer->GetComponent<platform::Collider>());
    const size_t passerHits = passer->hits.size();
    EXPECT_GE(passerHits, 1u);
    Wait(4.3f);
    EXPECT_EQ(passer->hits.size(), passerHits) << "walked out of it";
    EXPECT_LT(victim->hits.back().Delta, 0);
    EXPECT_GT(victim->hits.back().Delta, -10) << "weaker while dying down";
    Wait(1.1f);
    EXPECT_FALSE(fire->CanDamage());
    const size_t total = victim->hits.size();
    // A full second would hold four more ticks if the fire were still hurting anyone.
    Wait(1);
    EXPECT_EQ(victim->hits.size(), total) << "out";
}

// Without a starter there is nobody to credit the damage to, so none is dealt. CanDamage still
// answers true: it tells whether the fire burns, not whether anyone is being hurt.
TEST_F(HazardsTest, AFireWithoutAStarterBurnsButHurtsNoOne) {
    auto* fire = engine.CreateObject("Fire")->AddComponent<Fire>();
    Target* victim = TargetAt(Vector3(0));
    engine.Step(kDt);
    fire->OnTriggerEnter(*victim->GetComponent<platform::Collider>());
    fire->ActivateDamage(nullptr);
    Wait(1);
    EXPECT_TRUE(victim->hits.empty());
    EXPECT_TRUE(fire->CanDamage()) << "still burning";
}

// The delay counts from the impact, not from the launch. The wait of 2 s after launching is longer
// than the 1.5 s delay, so a timer started too early would be caught there.
TEST_F(HazardsTest, AChargeOnImpactGoesOffItsDelayAfterTheFirstImpactAndOnce) {
    GameObject* grenade = engine.CreateObject("Grenade");
    auto* charge = grenade->AddComponent<Explosive>();
    Author(*charge, R"({"m_DetonateOnImpact": true, "m_DetonationDelay": 1.5})");
    // The charge's data names no explosion and was read before this object existed, so the charge
    // has to find the blast among its children by itself, even while it is switched off.
    GameObject* blast = engine.CreateObject("Blast", grenade);
    auto* explosion = blast->AddComponent<Explosion>();
    Author(*explosion, R"({"m_Damage": 50, "m_Radius": 5})");
    blast->SetActive(false);
    Target* victim = TargetAt(Vector3(0, 0, 4));
    engine.Step(kDt);

    charge->Launch(nullptr);
    charge->Launch(nullptr);
    Wait(2);
    EXPECT_TRUE(victim->hits.empty()) << "nothing before an impact";
    // An empty collision is enough: the charge goes by the fact of an impact, not by what it hit
    // or how hard.
    charge->OnCollisionEnter(platform::Collision{});
    charge->OnCollisionEnter(platform::Collision{});
    Wait(1.4f);
    EXPECT_TRUE(victim->hits.empty());
    // Brings the time since impact from 1.4 s to 1.6 s, across the 1.5 s delay. The victim at 4 of
    // 5 units then takes 50 * (1 - 16/25) = 18.
    Wait(0.2f);
    ASSERT_EQ(victim->hits.size(), 1u) << "two impacts in one frame, one blast";
    EXPECT_NEAR(victim->hits[0].Delta, -50 * (1 - 16.f / 25), 1e-3);
    engine.Step(kDt);
    EXPECT_EQ(engine.activeScene().FindRoot("Grenade"), nullptr);
    // The blast was a child of the grenade, and destroying a parent takes its children along. It
    // must therefore be detached first, which is why it now turns up as a root.
    EXPECT_NE(engine.activeScene().FindRoot("Blast"), nullptr) << "the blast outlives the charge";
}

// A knock counts when it is fast enough, when the pause since the last counted one is over, and
// while the count has not passed the cap.
TEST_F(HazardsTest, ACollisionSoundsWhenHardEnoughNotTooOftenAndUpToOneMoreThanItsCap) {
    GameObject* bottle = engine.CreateObject("Bottle");
    auto* knock = bottle->AddComponent<OnCollisionBehaviour>();
    Author(
        *knock,
        R"({"m_MaxCollisionsAmount": 3, "m_CollisionTimeThreshold": 0.5, "m_CollisionVelocityThreshold": 2})");
    GameObject* floor = engine.CreateObject("Floor");
    engine.Step(kDt);
    platform::Collision hit;
    hit.gameObject = floor;
    hit.relativeVelocity = Vector3(0, -1.5f, 0);
    knock->OnCollisionEnter(hit);
    EXPECT_EQ(knock->CollisionsSoFar(), 0) << "too soft";
    // Follows the soft knock in the same frame and still counts, so a knock that is too soft must
    // not start the pause.
    hit.relativeVelocity = Vector3(0, -3, 0);
    knock->OnCollisionEnter(hit);
    knock->OnCollisionEnter(hit);
    EXPECT_EQ(knock->CollisionsSoFar(), 1) << "the second within the pause";
    // One knock is already counted and each of these comes after the 0.5 s pause. The first three
    // bring the count to 4, which is past the cap of 3, and the last two are refused.
    for (int i = 0; i < 5; ++i) {
        Wait(0.55f);
        knock->OnCollisionEnter(hit);
    }
    EXPECT_EQ(knock->CollisionsSoFar(), 4) << "a cap of 3 lets a fourth through, and no more";
}

// Uses the item fixtures instead of the world ones. The item database keeps its own data, so it
// has to forget that as well after the path changes, or it could answer from an earlier load.
TEST_F(HazardsTest, ALootContainerDropsItsDrawsAndSkipsAKindWithoutAPickup) {
    platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/items");
    platform::AssetDatabase::Clear();
    Items::ItemDatabase::Forget();
    GameObject* crate = Box("Crate", Vector3(2, 0, 3));
    auto* loot = crate->AddComponent<LootContainer>();
    // Two draws from two entries: the test counts on each entry being drawn once, so exactly one
    // clock is expected and the draw of the knife is lost, not replaced.
    Author(*loot, R"({"m_LootSpawnAmount": 2, "m_LootSpawnOffset": [0, 0.5, 0],
        "m_PossibleLoot": [{"GenerateMethod": "Specific", "Name": "clock"}, {"GenerateMethod": "Specific", "Name": "knife"}]})");
    engine.Step(kDt);
    loot->SpawnLoot();
    std::vector<GameObject*> clocks;
    for (const auto& root : engine.activeScene().roots())
        if (root->name() == "Clock") clocks.push_back(root.get());
    ASSERT_EQ(clocks.size(), 1u) << "one clock; the knife has no pickup to drop";
    // The crate's position (2, 0, 3) plus the offset (0, 0.5, 0).
    EXPECT_EQ(clocks[0]->transform().position(), Vector3(2, 0.5f, 3));
    // TearDown clears the assets but not the item database, so it is emptied here for the tests
    // that follow.
    Items::ItemDatabase::Forget();
}

}  // namespace
