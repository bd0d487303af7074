// Damage from the record to the health: resistances and limits of the vitals, hit boxes with their
// multipliers and events, the agents' blows through the hit box, and the damage dealer's routing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "framework/actor/EntityDamageDealer.h"
#include "framework/actor/EntityDeathHandler.h"
#include "framework/actor/GenericVitals.h"
#include "framework/actor/Hitbox.h"
#include "framework/actor/TriggerHitbox.h"
#include "framework/actor/VitalsGameLink.h"
#include "framework/player/DamageInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace Varnholt;
using platform::GameObject;
using platform::Vector3;

namespace {

// Sets authored fields from JSON, as a scene file would.
void Author(platform::Component& component, const std::string& fields) {
    platform::JsonFieldReader reader(platform::ReferenceScope::World(), platform::FieldSource{});
    ASSERT_TRUE(reader.ReadComponent(component, platform::Json::parse(fields))) << reader.error();
}

// Something in the world that takes damage with no health of its own.
class DamageLog : public platform::Component, public IDamageable {
    HM_COMPONENT(DamageLog)
public:
    std::vector<float> deltas;
    void TakeDamage(const DamageInfo& damage) override { deltas.push_back(damage.Delta); }
};

// Takes the deltas of a hit box's authored event.
class DeltaLog : public platform::Component {
    HM_COMPONENT(DamageTestDeltaLog)
public:
    std::vector<float> deltas;
    void Note(float delta) { deltas.push_back(delta); }
};
// Makes Note callable from an authored event. The JSON names it DamageTestDeltaLog.Note, and the
// part before the dot is the name given to HM_COMPONENT, not the class name.
const bool registered = platform::TypeRegistry::Add<DeltaLog>().Method("Note", &DeltaLog::Note).done();

// The game's side for the dealer: one object stands for the job's sleeping target.
class TargetLink final : public VitalsGameLink {
public:
    platform::Transform* target = nullptr;
    int taken = 0;
    // False means the object is not the figure, and the dealer goes on to look for another
    // receiver. While target is null this holds for every object, so tests without a figure are
    // not affected.
    bool DeductTargetHealth(platform::Transform& hitObject, int amount) override {
        if (&hitObject != target) return false;
        taken += amount;
        return true;
    }
    void SetPlayerDead() override {}
    bool FailRunningJob() override { return false; }
    void Save() override {}
};

// Sets up one actor whose Entity holds the health and the attempts that change it, while
// GenericVitals brings the resistances. The engine is declared first, so it is built before the
// physics world and destroyed after it. The plain pointers are not deleted here.
class DamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        actor = GameObject::Create("Actor");
        entity = actor->AddComponent<Entity>();
        vitals = actor->AddComponent<GenericVitals>();
        VitalsGameLink::Register(&link);
    }
    // The link is a member of the fixture but is registered globally by its address, so it has to
    // be taken out before the fixture goes away.
    void TearDown() override { VitalsGameLink::Register(nullptr); }

    float Health() const { return entity->Health.Val(); }
    // The limb is made a child of the actor because its hit box passes damage to the Entity above
    // it. The optional body has no gravity, so a velocity on it can come only from a blow.
    Hitbox* Limb(float multiplier, bool withBody = false) {
        GameObject* limb = GameObject::Create("Limb");
        limb->transform().SetParent(&actor->transform());
        limb->AddComponent<platform::BoxCollider>();
        if (withBody) limb->AddComponent<platform::Rigidbody>()->SetUseGravity(false);
        Hitbox* hitbox = limb->AddComponent<Hitbox>();
        // The field is set through Reflect, and SetField matches the type as well as the name: an
        // int would find no float field and the result would be false.
        EXPECT_TRUE(actor_test::SetField(*hitbox, "m_DamageMultiplier", multiplier));
        return hitbox;
    }

    platform::Engine engine;
    platform::PhysicsWorld physics;
    TargetLink link;
    GameObject* actor = nullptr;
    Entity* entity = nullptr;
    GenericVitals* vitals = nullptr;
};

TEST_F(DamageTest, HealthChangesByTypeWithinItsLimits) {
    struct Case {
        const char* what;
        float start;
        float delta;
        DamageType type;
        bool approved;
        float health;
    };
    // A negative delta is damage and a positive one healing. A bullet of 50 loses a tenth and
    // takes 45, so 100 becomes 55; 20 - 1000 stops at 0 and 99.5 + 10 at 100. Healing at full
    // health and any change to the dead are refused, while a zero delta on the living is approved.
    const Case cases[] = {
        {"a bullet is resisted by a tenth", 100, -50, DamageType::Bullet, true, 55},
        {"a cut too", 100, -50, DamageType::Cut, true, 55},
        {"an explosion is not resisted", 100, -50, DamageType::Explosion, true, 50},
        {"nor is fire", 100, -50, DamageType::Fire, true, 50},
        {"damage stops at zero", 20, -1000, DamageType::Generic, true, 0},
        {"healing at full health is refused", 100, 10, DamageType::Generic, false, 100},
        {"healing stops at full health", 99.5f, 10, DamageType::Generic, true, 100},
        {"the dead are not hurt", 0, -10, DamageType::Generic, false, 0},
        {"the dead are not healed", 0, 10, DamageType::Generic, false, 0},
        {"a zero change is allowed and changes nothing", 60, 0, DamageType::Generic, true, 60},
        {"a broken record is refused", 60, std::numeric_limits<float>::quiet_NaN(), DamageType::Generic,
         false, 60},
    };
    for (const Case& c : cases) {
        // Set writes the health directly, without asking the vitals, so a case can start at 60
        // although the one before it left the actor dead.
        entity->Health.Set(c.start);
        EXPECT_EQ(entity->ChangeHealth.Try(DamageInfo(c.delta, c.type, nullptr, nullptr)), c.approved)
            << c.what;
        EXPECT_FLOAT_EQ(Health(), c.health) << c.what;
    }
}

TEST_F(DamageTest, AResistanceAboveOneBlocksDamageWithoutHealing) {
    // Taken literally, a resistance of 1.5 turns 20 damage into 20 * (1 - 1.5) = -10, a gain of
    // 10. The health has to stay at 60, yet the attempt still counts as approved.
    Author(*vitals, R"({"m_DamageResistance": {"m_GenericResistance": 1.5}})");
    entity->Health.Set(60);
    EXPECT_TRUE(entity->ChangeHealth.Try(DamageInfo(-20, nullptr, nullptr)));
    EXPECT_EQ(Health(), 60);
}

TEST_F(DamageTest, AHitBoxMultipliesWhatReachesTheActorButItsEventsGetTheDeltaAsItCame) {
    Hitbox* head = Limb(2);
    DeltaLog* simple = GameObject::Create("Log")->AddComponent<DeltaLog>();
    // The event finds its target by path, so the object named Log has to be created before these
    // fields are read.
    Author(
        *head,
        R"({"m_OnDamageEventSimple": [{"target": {"path": "Log"}, "method": "DamageTestDeltaLog.Note"}]})");
    std::vector<float> records;
    head->m_OnDamageEvent.AddListener(
        {head, [&records](const DamageInfo& d) { records.push_back(d.Delta); }});

    // Explosions are not resisted here, so the health shows the multiplier alone: 100 - 10 * 2 =
    // 80, while both events receive the plain -10.
    head->TakeDamage(DamageInfo(-10, DamageType::Explosion, nullptr, &head->transform()));
    EXPECT_EQ(Health(), 80);
    EXPECT_EQ(records, std::vector<float>{-10});
    EXPECT_EQ(simple->deltas, std::vector<float>{-10});
}

TEST_F(DamageTest, TheKillingBlowPushesTheLimbAndLaterHitsDoNotReachTheActor) {
    Hitbox* arm = Limb(1, true);
    auto* body = arm->GetComponent<platform::Rigidbody>();
    // With 30 health two blows of 20 are needed: the first leaves 10, and the second ends at 0 and
    // kills.
    entity->Health.Set(30);
    const DamageInfo blow(-20, DamageType::Explosion, Vector3(0), Vector3(1, 0, 0), 5, nullptr,
                          &arm->transform());
    arm->TakeDamage(blow);
    EXPECT_EQ(body->velocity(), Vector3(0)) << "not yet the killing blow";
    arm->TakeDamage(blow);
    EXPECT_EQ(Health(), 0);
    // No frame has run since the blow, so the push has to show in the velocity at once. The blow
    // points along x, which is why that axis is read.
    EXPECT_GT(body->velocity().x, 0) << "the limb flies on the killing blow";

    std::vector<DamageInfo> reached;
    // Added after the death, so it could record only the third blow, which the hit box of a dead
    // actor must not pass on.
    entity->ChangeHealth.AddListener({actor, [&reached](const DamageInfo& d) { reached.push_back(d); }});
    arm->TakeDamage(blow);
    EXPECT_TRUE(reached.empty());
}

TEST_F(DamageTest, ADisabledHitBoxTakesNothing) {
    Hitbox* leg = Limb(1);
    std::vector<float> records;
    leg->m_OnDamageEvent.AddListener({leg, [&records](const DamageInfo& d) { records.push_back(d.Delta); }});
    // The blow below is a direct call and not a physics hit, so the hit box itself has to heed its
    // enabled state, for its event as well as for the health.
    leg->SetEnabled(false);
    leg->TakeDamage(DamageInfo(-10, nullptr, nullptr));
    EXPECT_EQ(Health(), 100);
    EXPECT_TRUE(records.empty());
}

TEST_F(DamageTest, AnAgentsBlowHurtsThroughTheHitBoxAsAHitAndNeverHeals) {
    Hitbox* body = Limb(1);
    GameObject* guard = GameObject::Create("Guard");
    // Standing at z -2 puts the guard behind the hit point at z 0, so a direction away from it has
    // a positive z.
    guard->transform().SetPosition({0, 0, -2});
    std::vector<DamageInfo> reached;
    entity->ChangeHealth.AddListener({actor, [&reached](const DamageInfo& d) { reached.push_back(d); }});

    // An agent gives its damage as a positive number, which becomes a negative delta of type Hit.
    // A tenth is resisted: 20 becomes 18, and 100 drops to 82.
    body->TakeNpcDamage(platform::NpcHit{20, &guard->transform(), Vector3(0, 1, 0)});
    EXPECT_FLOAT_EQ(Health(), 82) << "a hit, resisted by a tenth";
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].DamageType, DamageType::Hit);
    EXPECT_EQ(reached[0].HitPoint, Vector3(0, 1, 0));
    EXPECT_GT(reached[0].HitDirection.z, 0) << "away from the guard";

    // Turned around like the others, a damage of -20 would be healing, and at 82 there is room for
    // it to show. The zero hit after it also has no sender, so no direction can be taken from one.
    body->TakeNpcDamage(platform::NpcHit{-20, &guard->transform(), Vector3(0)});
    body->TakeNpcDamage(platform::NpcHit{0, nullptr, Vector3(0)});
    EXPECT_FLOAT_EQ(Health(), 82);
}

class DealerTest : public DamageTest {
protected:
    // The base has to run first, as it creates the actor and registers the link. The attacker gets
    // an Entity and also the dealer, the part without which its DealDamage would be refused.
    void SetUp() override {
        DamageTest::SetUp();
        attacker = GameObject::Create("Attacker");
        attackerEntity = attacker->AddComponent<Entity>();
        attacker->AddComponent<EntityDamageDealer>();
    }
    // Without a target the receiver is looked up from the hit object stored in the damage.
    bool Deal(const DamageInfo& damage, IDamageable* target = nullptr) {
        return attackerEntity->DealDamage.Try(damage, target);
    }
    GameObject* attacker = nullptr;
    Entity* attackerEntity = nullptr;
};

TEST_F(DealerTest, AnAgentTakesTheWholeDamageAndImpulseAsThePlayers) {
    GameObject* guard = GameObject::Create("Guard");
    auto* agent = guard->AddComponent<platform::NpcAgent>();
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetParent(&guard->transform());
    // The arm is hit, but the agent sits on its parent. The fraction of 25.8 is dropped, not
    // rounded up, so 25 is taken and 100 goes to 75.
    EXPECT_TRUE(Deal(DamageInfo(-25.8f, Vector3(0), Vector3(0, 0, 1), 3.9f, nullptr, &arm->transform())));
    EXPECT_EQ(agent->currentHealth(), 75) << "whole part of the damage, found above the hit object";
    EXPECT_EQ(agent->currentTarget(), nullptr);
    // Hits the guard's own object this time; 80 is more than the 75 left, so the agent dies.
    EXPECT_TRUE(Deal(DamageInfo(-80, nullptr, &guard->transform())));
    EXPECT_TRUE(agent->dead());
}

TEST_F(DealerTest, RoutesToTheTargetFigureTheGivenTargetOrWhatWasHit) {
    GameObject* figure = GameObject::Create("Figure");
    link.target = &figure->transform();
    DamageLog* given = GameObject::Create("Given")->AddComponent<DamageLog>();
    DamageLog* barrel = GameObject::Create("Barrel")->AddComponent<DamageLog>();
    GameObject* wall = GameObject::Create("Wall");

    // The figure wins even though another target is passed along. The order checked here is the
    // job's figure, then the given target, then a receiver on the hit object.
    EXPECT_TRUE(Deal(DamageInfo(-5, nullptr, &figure->transform()), given));
    EXPECT_EQ(link.taken, 20) << "the figure loses 20 whatever the damage";
    EXPECT_TRUE(given->deltas.empty());

    EXPECT_TRUE(Deal(DamageInfo(-5, nullptr, &barrel->transform()), given));
    EXPECT_EQ(given->deltas, std::vector<float>{-5}) << "a given target comes first";
    EXPECT_TRUE(barrel->deltas.empty());

    EXPECT_TRUE(Deal(DamageInfo(-6, nullptr, &barrel->transform())));
    EXPECT_EQ(barrel->deltas, std::vector<float>{-6});

    // Three refusals for different reasons: a wall with nothing on it that takes damage, no hit
    // object at all, and an infinite delta aimed at a barrel that accepted a finite one just
    // before. The barrel must still hold its single entry.
    EXPECT_FALSE(Deal(DamageInfo(-6, nullptr, &wall->transform())));
    EXPECT_FALSE(Deal(DamageInfo(-6, nullptr, nullptr)));
    EXPECT_FALSE(Deal(DamageInfo(std::numeric_limits<float>::infinity(), nullptr, &barrel->transform())));
    EXPECT_EQ(barrel->deltas.size(), 1u);
}

TEST_F(DealerTest, AnActorWithoutADealerCannotDealDamage) {
    DamageLog* barrel = GameObject::Create("Barrel")->AddComponent<DamageLog>();
    // The barrel is both given and hit, so a receiver is there twice over and the refusal comes
    // from the missing dealer. The actor has an Entity and vitals, which do not stand in for one.
    EXPECT_FALSE(entity->DealDamage.Try(DamageInfo(-6, nullptr, &barrel->transform()), barrel));
    EXPECT_TRUE(barrel->deltas.empty());
}

TEST(TriggerHitboxTest, OnlyTellsItsListeners) {
    platform::Engine engine;
    auto* bell = GameObject::Create("Bell")->AddComponent<TriggerHitbox>();
    std::vector<float> records;
    bell->m_OnDamageEvent.AddListener(
        {bell, [&records](const DamageInfo& d) { records.push_back(d.Delta); }});
    // No Entity is above this hit box; the damage ends at the event, which gets the delta
    // unchanged.
    bell->TakeDamage(DamageInfo(-3, nullptr, nullptr));
    EXPECT_EQ(records, std::vector<float>{-3});
}

}  // namespace

namespace {

class EntityDeathTest : public DamageTest {};

TEST_F(EntityDeathTest, AnActorDiesOnceSwitchingItsPartsOffAndGoesAfterItsTimer) {
    GameObject* weapon = GameObject::Create("Weapon");
    weapon->transform().SetParent(&actor->transform());
    auto* collider = actor->AddComponent<platform::BoxCollider>();
    auto* animator = actor->AddComponent<platform::Animator>();
    auto* dealer = actor->AddComponent<EntityDamageDealer>();
    auto* handler = actor->AddComponent<EntityDeathHandler>();
    // Objects are named by path, and behaviours by their object plus a type name, so the weapon,
    // collider, animator and dealer all have to be in place before this is read.
    Author(*handler, R"({"m_ObjectsToDisable": [{"path": "Actor/Weapon"}],
                         "m_BehavioursToDisable": [{"Object": {"path": "Actor"}, "Type": "Animator"},
                                                   {"Object": {"path": "Actor"}, "Type": "EntityDamageDealer"}],
                         "m_CollidersToDisable": [{"path": "Actor"}],
                         "m_DestroyTimer": 2})");
    engine.Step(0.1f);
    int deaths = 0;
    entity->Death.AddListener({weapon, [&deaths] { ++deaths; }});
    // A Ref turns false once its object is destroyed, while the plain pointers would dangle. The
    // checks on the animator and on the body after the timer therefore go through these two.
    const platform::Ref<GameObject> body = actor;
    const platform::Ref<platform::Animator> rig = animator;

    entity->ChangeHealth.Try(DamageInfo(-500, nullptr, nullptr));
    // Falls in the same frame on an actor already at 0, so the death must not be announced a
    // second time.
    entity->ChangeHealth.Try(DamageInfo(-500, nullptr, nullptr));
    engine.Step(0.1f);
    EXPECT_EQ(deaths, 1);
    // The parts are switched off in different ways: the weapon is deactivated, the animator
    // destroyed, and the dealer and collider disabled. The last two are read through plain
    // pointers, which works only while the actor still exists.
    EXPECT_FALSE(weapon->activeSelf());
    EXPECT_FALSE(rig) << "an animator is destroyed, so it lets go of the body";
    EXPECT_FALSE(dealer->enabled());
    EXPECT_FALSE(collider->enabled());
    // The timer is 2 s from the death. The 0.1 s step above and these 1.7 s make 1.8 s, so the
    // body is still there; another 0.3 s makes 2.1 s and it is gone. The checks keep a frame or
    // more away from 2 s, so rounding in the summed steps does not decide them.
    engine.StepSeconds(1.7f, 0.1f);
    EXPECT_TRUE(body);
    engine.StepSeconds(0.3f, 0.1f);
    EXPECT_FALSE(body);
}

}  // namespace
