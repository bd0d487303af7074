// Fires that spread to flammable fires near them, water that puts fires out, and lighting again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WorldTestSupport.h"
#include "framework/actor/Entity.h"
#include "framework/actor/EntityDamageDealer.h"
#include "framework/actor/IDamageable.h"
#include "framework/player/DamageInfo.h"
#include "framework/world/Fire.h"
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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace Varnholt;
using platform::GameObject;
using platform::Vector3;

constexpr float kDt = 1.f / 60;

using worldtest::Author;
using Victim = worldtest::DamageRecorder;


// Runs fires and a water barrel in a bare engine with physics and no player. A test places its
// fires, steps one frame, lights the first with ActivateDamage on behalf of the starter entity,
// and then only waits. Victims record each hit they take, which gives the tests the tick count,
// the strength and the source of the damage.
class FireSpreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/world");
        platform::AssetDatabase::Clear();
        GameObject* starter = engine.CreateObject("Starter");
        dealer = starter->AddComponent<Entity>();
        starter->AddComponent<EntityDamageDealer>();
    }
    void TearDown() override {
        platform::Paths::SetStreamingAssetsPath("");
        platform::AssetDatabase::Clear();
    }
    // The tests stop about 0.1 s or more to one side of an expected moment, so a frame of 1/60 s
    // does not decide the result.
    void Wait(float seconds) { engine.StepSeconds(seconds, kDt); }

    // A fire with its 0.7 m trigger; `fields` adds to the defaults.
    Fire* FireAt(const std::string& name, const Vector3& at, const std::string& fields = "{}") {
        GameObject* object = engine.CreateObject(name);
        object->transform().SetPosition(at);
        auto* trigger = object->AddComponent<platform::SphereCollider>();
        trigger->radius = 0.7f;
        trigger->isTrigger = true;
        auto* fire = object->AddComponent<Fire>();
        Author(*fire, fields);
        return fire;
    }
    // Lit at once, burning 10 s, lighting flammable fires within 3 m 2 s after it is lit.
    Fire* Spreader(const Vector3& at) {
        // m_Flammable is left out, and fires are not flammable unless told so, so other fires
        // cannot light this one.
        return FireAt("Spreader", at, R"({"m_Lifetime": 10, "m_SpreadRadius": 3, "m_SpreadDelay": 2})");
    }
    // Flammable fires spread as well, which lets a chain form. After its lifetime a fire dies down
    // for 0.5 s before it is burnt out.
    Fire* Flammable(const std::string& name, const Vector3& at, float lifetime = 10) {
        return FireAt(name, at,
                      R"({"m_Flammable": true, "m_SpreadRadius": 3, "m_SpreadDelay": 2, "m_StopDuration": 0.5, "m_Lifetime": )" +
                          std::to_string(lifetime) + "}");
    }
    // Placed 0.3 m from the centre, inside the 0.7 m trigger. The enter call is made by hand, so
    // the fire knows its victim without waiting for physics to report the contact.
    Victim* VictimIn(Fire* fire) {
        GameObject* object = engine.CreateObject("Victim");
        object->transform().SetPosition(fire->transform().position() + Vector3(0, 0, 0.3f));
        object->AddComponent<platform::BoxCollider>();
        auto* victim = object->AddComponent<Victim>();
        fire->OnTriggerEnter(*object->GetComponent<platform::Collider>());
        return victim;
    }
    // A full barrel of 10 units, 1 m a side, leaking from one jet at `leak`, putting out fires
    // within 1.5 m.
    WaterBarrel* LeakingBarrel(const Vector3& at, const Vector3& leak) {
        GameObject* object = engine.CreateObject("Water");
        object->transform().SetPosition(at);
        object->AddComponent<platform::BoxCollider>();
        auto* body = object->AddComponent<platform::Rigidbody>();
        body->SetMass(25);
        body->SetUseGravity(false);  // no ground here
        auto* barrel = object->AddComponent<WaterBarrel>();
        // The rigidbody is found by the object's name, so a test should make one barrel at a time.
        Author(*barrel, R"({"m_Rigidbody": {"path": "Water"}, "m_WaterFX": "prefabs/hazards/WaterJet", "m_PutOutReach": 1.5})");
        engine.Step(kDt);
        // The damage point is where the hole opens. It carries no source entity.
        barrel->TakeDamage(DamageInfo(-10, leak, Vector3(1, 0, 0), 0, nullptr, nullptr));
        return barrel;
    }

    // Declared first, so it is capturing before the engine exists and until after the engine is
    // gone.
    platform::LogCapture log;
    platform::Engine engine;
    platform::PhysicsWorld physics;
    Entity* dealer = nullptr;
};

TEST_F(FireSpreadTest, AFireLightsTheFlammableFiresWithinItsRadiusAfterItsDelay) {
    Fire* source = Spreader(Vector3(0));
    struct Case {
        const char* name;
        Fire* fire;
        bool lit;
    };
    // Distance is taken to the fire's centre: the far one is 3.4 m away and stays unlit, although
    // its trigger reaches to 2.7 m, inside the 3 m radius.
    const Case cases[] = {
        {"flammable within the radius", Flammable("Near", Vector3(2.5f, 0, 0)), true},
        {"flammable beyond the radius", Flammable("Far", Vector3(0, 0, -3.4f)), false},
        {"not flammable", FireAt("Plain", Vector3(0, 0, 2)), false},
    };
    Victim* victim = VictimIn(cases[0].fire);
    engine.Step(kDt);

    source->ActivateDamage(dealer);
    // 1.9 s is just short of the 2 s delay, and the next 0.2 s carries it to 2.1 s.
    Wait(1.9f);
    for (const Case& c : cases) EXPECT_FALSE(c.fire->Burning()) << c.name << ", before the delay";
    Wait(0.2f);
    for (const Case& c : cases) EXPECT_EQ(c.fire->Burning(), c.lit) << c.name;
    // Guards the call to back() below, which needs at least one hit.
    ASSERT_FALSE(victim->hits.empty());
    EXPECT_EQ(victim->hits.back().Source.get(), dealer) << "burns on behalf of who lit the first";
}

TEST_F(FireSpreadTest, ASpreadFireCarriesItFurtherAfterItsOwnDelay) {
    Fire* source = Spreader(Vector3(0));
    Fire* next = Flammable("Next", Vector3(2.5f, 0, 0));
    // 5 m from the first fire and so out of its 3 m radius; only the middle fire can light it.
    Fire* last = Flammable("Last", Vector3(5, 0, 0));
    engine.Step(kDt);
    source->ActivateDamage(dealer);
    Wait(2.1f);
    EXPECT_TRUE(next->Burning());
    EXPECT_FALSE(last->Burning()) << "5 m from the first fire";
    // The second delay counts from when the middle fire was lit, about 2 s in, so the last one
    // catches at about 4 s and is checked at 4.1 s.
    Wait(2);
    EXPECT_TRUE(last->Burning()) << "2.5 m from the second";
}

TEST_F(FireSpreadTest, ABurningFireIsNotLitTwiceAndABurntOutOneStaysOut) {
    Fire* source = Spreader(Vector3(0));
    Fire* brief = Flammable("Brief", Vector3(2, 0, 0), 1);
    Victim* victim = VictimIn(source);
    engine.Step(kDt);

    source->ActivateDamage(dealer);
    source->ActivateDamage(dealer);
    // Ticks fall at 0, 0.25, 0.5 and 0.75 s. A second lighting that took effect would double them.
    Wait(0.9f);
    EXPECT_EQ(victim->hits.size(), 4u) << "four ticks a second, not eight";
    Wait(1.2f);
    ASSERT_TRUE(brief->Burning());
    // Brief is lit at about 2 s, burns until 3 s and is burnt out at 3.5 s; the clock now stands
    // at 3.7 s.
    Wait(1.6f);
    EXPECT_TRUE(brief->BurntOut()) << "1 s of burning and 0.5 s of dying down";
    // A new fire 1 m away, given longer than its 2 s delay, so only being burnt out can keep the
    // brief one from catching.
    Spreader(Vector3(1, 0, 0))->ActivateDamage(dealer);
    Wait(2.5f);
    EXPECT_FALSE(brief->Burning()) << "nothing left to burn";
}

TEST_F(FireSpreadTest, WaterFromARunningLeakPutsOutTheFiresWithinItsReach) {
    struct Case {
        const char* name;
        Fire* fire;
        bool putOut;
    };
    // The jet is at (0, 0.5, 0) and reaches 1.5 m, so the fires sit 0.1 m to either side of that
    // limit. The far one's trigger comes within 0.9 m, yet its centre is what counts.
    const Case cases[] = {
        {"1.4 m from the jet", FireAt("Near", Vector3(1.4f, 0.5f, 0)), true},
        {"1.6 m from the jet", FireAt("Far", Vector3(-1.6f, 0.5f, 0)), false},
    };
    Victim* victim = VictimIn(cases[0].fire);
    engine.Step(kDt);
    for (const Case& c : cases) c.fire->ActivateDamage(dealer);
    // Lighting a fire hits its victim at once, before any waiting, so one hit is the baseline for
    // the check at the end.
    ASSERT_EQ(victim->hits.size(), 1u);

    LeakingBarrel(Vector3(0, 0, 0.3f), Vector3(0, 0.5f, 0));
    Wait(0.5f);
    for (const Case& c : cases) {
        EXPECT_EQ(c.fire->Burning(), !c.putOut) << c.name;
        EXPECT_EQ(c.fire->CanDamage(), !c.putOut) << c.name;
        // A fire put out by water is not burnt out, which is what allows it to be lit again.
        EXPECT_FALSE(c.fire->BurntOut()) << c.name;
    }
    EXPECT_EQ(victim->hits.size(), 1u) << "no tick after the water";
}

TEST_F(FireSpreadTest, ABlastHolesTheBarrelWhereItIsNearestNotAtTheBlastsCentre) {
    // Placed at the blast's centre: a hole made there would put it out, while one on the barrel's
    // side is 2.5 m away, beyond the reach of 1.5 m.
    Fire* byTheBlast = FireAt("ByTheBlast", Vector3(3, 0.5f, 0));
    WaterBarrel* barrel = LeakingBarrel(Vector3(0), Vector3(3, 0.5f, 0));
    byTheBlast->ActivateDamage(dealer);
    Wait(0.5f);
    ASSERT_EQ(barrel->LeakCount(), 1u);
    // The blast at x = 3 is nearest to the side of the 1 m barrel at x = 0.5, and height 0.5 is
    // still on its edge, so the hole lands at (0.5, 0.5).
    const Vector3 hole = barrel->Leaks()[0]->transform().position();
    EXPECT_NEAR(hole.x, 0.5f, 1e-4) << "on the barrel's side facing the blast";
    EXPECT_NEAR(hole.y, 0.5f, 1e-4);
    EXPECT_TRUE(byTheBlast->Burning()) << "2.5 m from the hole, out of the water's reach";
}

TEST_F(FireSpreadTest, AnEmptyBarrelPutsNothingOut) {
    WaterBarrel* barrel = LeakingBarrel(Vector3(0, 0, 0.3f), Vector3(0, 0.5f, 0));
    // Long enough for one jet to drain the 10 units, which the next line confirms.
    Wait(10.5f);
    ASSERT_LE(barrel->CurrentWaterQuantity(), 0);
    // Only 0.5 m from the hole, well within reach, so it can keep burning only because the water
    // has run out.
    Fire* fire = FireAt("Fire", Vector3(0.5f, 0.5f, 0));
    engine.Step(kDt);
    fire->ActivateDamage(dealer);
    Wait(0.5f);
    EXPECT_TRUE(fire->Burning());
}

TEST_F(FireSpreadTest, AFirePutOutCanBeLitAgainAtFullStrength) {
    Fire* fire = Flammable("Woodpile", Vector3(2, 0, 0), 3);
    Victim* victim = VictimIn(fire);
    engine.Step(kDt);
    fire->ActivateDamage(dealer);
    // The lifetime of 3 s is over but the 0.5 s of dying down is not, so the last hit is weaker
    // than the full -10 and the fire is not yet burnt out.
    Wait(3.3f);
    ASSERT_LT(victim->hits.back().Delta, 0);
    ASSERT_GT(victim->hits.back().Delta, -10) << "dying down";
    fire->PutOut();
    const size_t hitsWhenOut = victim->hits.size();
    // Runs past the moment at which the fire would have burnt out, so it also shows that putting
    // it out stopped that course.
    Wait(1);
    EXPECT_EQ(victim->hits.size(), hitsWhenOut);

    Spreader(Vector3(0))->ActivateDamage(dealer);
    Wait(2.1f);
    ASSERT_TRUE(fire->Burning()) << "lit again by its neighbour";
    EXPECT_FLOAT_EQ(victim->hits.back().Delta, -10) << "a fresh fire burns at full strength";
    // About 2.8 s after being lit again, still short of 3 s. The time burnt before the water must
    // not count, or the fire would be out by now.
    Wait(2.7f);
    EXPECT_TRUE(fire->Burning()) << "for a whole lifetime again";
}

}  // namespace
