// The player's health refill and stamina over time, on a player with no movement: the tests start
// and stop running and jumping themselves.
#include <gtest/gtest.h>

#include "framework/actor/Player.h"
#include "framework/player/DamageInfo.h"
#include "framework/player/PlayerVitals.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace Varnholt;

namespace {

// Holds a player with vitals and no movement part. Tests act through the player's activities and
// ChangeHealth, and read the outcome from its Health and Stamina.
class VitalsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        platform::GameObject* root = platform::GameObject::Create("Player");
        player = root->AddComponent<Player>();
        root->AddComponent<PlayerVitals>();
        // With no movement part to answer, these tryers agree every time, so TryStart and TryStop
        // go through.
        player->Run.SetStartTryer([] { return true; });
        player->Run.SetStopTryer([] { return true; });
        player->Jump.SetStartTryer([] { return true; });
        // One step lets the vitals start before the test body changes anything.
        engine.Step(kDt);
    }
    void Seconds(float seconds) { engine.StepSeconds(seconds, kDt); }
    float Health() const { return player->Health.Val(); }
    float Stamina() const { return player->Stamina.Val(); }
    // A negative delta is damage: -50 takes a full 100 down to 50.
    void Hurt(float delta) {
        player->ChangeHealth.Try(DamageInfo(delta, DamageType::Explosion, nullptr, nullptr));
    }

    platform::Engine engine;
    Player* player = nullptr;
};

// The hits leave 50 and then 40. At 1.9 s after the second hit the pause still holds; at 3 s one
// second of refill has brought 10 back.
TEST_F(VitalsTest, HealthRefillsTwoSecondsAfterTheLastHitAtTenPerSecond) {
    Hurt(-50);
    Seconds(1.5f);
    Hurt(-10);
    Seconds(1.9f);
    EXPECT_EQ(Health(), 40) << "the second hit restarted the pause";
    Seconds(1.1f);
    EXPECT_NEAR(Health(), 50, 1);
    Seconds(10);
    EXPECT_EQ(Health(), 100) << "never above full";
}

// The hit is twice the full health, yet the value stops at 0, and 5 s is well past the pause.
TEST_F(VitalsTest, TheDeadDoNotRefill) {
    Hurt(-200);
    Seconds(5);
    EXPECT_EQ(Health(), 0);
}

// Two seconds at 12 per second take 24. The later check falls 4 s after the stop, so one second of
// refill is due; 76 + 25 would pass the cap of 100, and the tolerance of 3 allows for that.
TEST_F(VitalsTest, RunningDrainsStaminaWhichRefillsThreeSecondsAfterTheLastDrop) {
    player->Run.TryStart();
    Seconds(2);
    EXPECT_NEAR(Stamina(), 76, 1) << "12 per second";
    player->Run.TryStop();
    const float atStop = Stamina();
    Seconds(2.9f);
    EXPECT_EQ(Stamina(), atStop) << "no drain after the run, no refill yet";
    Seconds(1.1f);
    EXPECT_NEAR(Stamina(), atStop + 25, 3) << "25 per second after 3 s";
    Seconds(5);
    EXPECT_EQ(Stamina(), 100);
}

// From 90, running at 12 per second is empty after 7.5 s, so a 10 s run must hit the floor.
TEST_F(VitalsTest, AJumpTakesTenAndRunningEmptyStopsAtZero) {
    player->Jump.TryStart();
    EXPECT_EQ(Stamina(), 90);
    player->Jump.ForceStop();
    Seconds(1);
    EXPECT_EQ(Stamina(), 90) << "a jump restarts the pause too";
    player->Run.TryStart();
    Seconds(10);
    EXPECT_EQ(Stamina(), 0);
    player->Jump.TryStart();
    EXPECT_EQ(Stamina(), 0);
}

TEST_F(VitalsTest, ALandingNeverCostsHealth) {
    player->FallImpact.Send(40);
    EXPECT_EQ(Health(), 100);
}

}  // namespace
