/*
 * Checks how the held rifle moves: its bob by activity, the walking bob held after a shot, the
 * kick of a landing, and the pivot that carries the model. The fixture gives the rifle its physics
 * asset before the rig wakes and then draws it; the tests set player state, step the engine and
 * read the motion back.
 */
#include <gtest/gtest.h>

#include "WeaponEffectsTestSupport.h"

namespace equipment_test {
namespace {

constexpr float kBobUnit = 0.00001f;  // position bob per unit of amplitude at the cycle's start

class EquipmentMotionTest : public WeaponEffectsFixture {
protected:
    void AddItems(GameObject& handlerObject) override {
        // The base call comes first, since the rifle has to exist before it is authored.
        WeaponEffectsFixture::AddItems(handlerObject);
        Author(*rifle, R"({"m_GeneralInfo": {"CorrespondingItem": "rifle", "EquipmentInfo": "RifleInfo",
            "EquipmentPhysicsInfo": "RiflePhysics"}})");
    }
    void SetUp() override {
        WeaponEffectsFixture::SetUp();
        DrawRifle(5, 0);
    }

    // The vertical bob of the last physics step, in amplitude units.
    float Bob() {
        // Back to the cycle's start, the phase kBobUnit is given for. An amplitude of 2 then shows
        // as y = 0.00002 and is returned as 2.
        player->MoveCycle.Set(0);
        engine.Step(0.05f);
        return motion->StatePosition().y / kBobUnit;
    }
    void Move(float speed) { player->Velocity.Set(Vector3(0, 0, speed)); }
};

TEST_F(EquipmentMotionTest, EachActivityBobsByItsStatesAmplitude) {
    struct Case {
        const char* name;
        Varnholt::Activity* activity;
        float speed;
        float amplitude;
    };
    // Speed decides along with the activity: walking at 0.3 or running at 0 falls back to the idle
    // amplitude 1, and aiming has 0.5 on the move but 0 at rest.
    for (const Case& c : {Case{"idle", nullptr, 0, 1}, Case{"walk", &player->Walk, 2, 2},
                          Case{"walking too slowly", &player->Walk, 0.3f, 1}, Case{"run", &player->Run, 4, 4},
                          Case{"running on the spot", &player->Run, 0, 1}, Case{"crouch", &player->Crouch, 1, 3},
                          Case{"prone", &player->Prone, 0.5f, 6}, Case{"aim while moving", &player->Aim, 1, 0.5f},
                          Case{"aim standing still", &player->Aim, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Move(c.speed);
        if (c.activity) c.activity->ForceStart();
        EXPECT_NEAR(Bob(), c.amplitude, 1e-3f);
        // The cases share one rig, so an activity left running would carry into the next row.
        if (c.activity) c.activity->ForceStop();
    }
}

TEST_F(EquipmentMotionTest, RunningWhileShootingIsHeldAsWalkingUntilShortlyAfterTheShot) {
    Info().General.UseWhileRunning = true;
    player->Walk.ForceStart();
    player->Run.ForceStart();
    Move(4);
    EXPECT_NEAR(Bob(), 4, 1e-3f);
    ASSERT_TRUE(Press());
    // Bob itself steps 0.05 s, so the readings fall about 0.05, 0.3 and 0.5 s after the shot:
    // still the walk's 2 at 0.3, the run's 4 again at 0.5.
    EXPECT_NEAR(Bob(), 2, 1e-3f);
    Wait(0.2f);
    EXPECT_NEAR(Bob(), 2, 1e-3f);
    Wait(0.15f);
    EXPECT_NEAR(Bob(), 4, 1e-3f);
}

TEST_F(EquipmentMotionTest, ALandingWhileAimingKicksHalfAsHard) {
    auto kick = [this] {
        // Taken as a difference, because the spring may still carry speed from the earlier kick.
        const float before = motion->RotationSpring().Velocity().x;
        player->FallImpact.Send(6);
        return motion->RotationSpring().Velocity().x - before;
    };
    const float hip = kick();
    player->Aim.ForceStart();
    engine.Step(0.05f);
    EXPECT_NEAR(kick(), hip / 2, 1e-4f);
    EXPECT_NEAR(hip, 6, 1e-4f);
}

TEST_F(EquipmentMotionTest, TheModelMovesUnderAPivotWhileTheUseRaysStayPut) {
    Transform* pivot = motion->Pivot();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(rifle->transform().parent(), pivot);
    const Vector3 rays = handler->transform().position();
    player->Walk.ForceStart();
    Move(2);
    // One move cycle in 30 steps. If the bob moved the handler instead of the pivot, the use rays
    // would sway with the model.
    for (int i = 0; i < 30; ++i) {
        player->MoveCycle.Set(i / 30.f);
        engine.Step(kDt);
    }
    EXPECT_GT(glm::length(pivot->localPosition()), 1e-6f);
    EXPECT_EQ(handler->transform().position(), rays);
}

}  // namespace
}  // namespace equipment_test
