// The player's death on the real rig: what switches off, the camera on the falling head, the
// respawn five seconds of real time later, and the hand-over to the game's failed job.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "framework/actor/GameManager.h"
#include "framework/actor/PlayerSpawnPoints.h"
#include "framework/actor/VitalsGameLink.h"
#include "framework/player/DamageInfo.h"
#include "framework/player/PlayerDeath.h"
#include "framework/player/PlayerVitals.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace player_test {
namespace {

using Varnholt::DamageInfo;

// The game's side: records what the death asks of it.
class DeathLink final : public Varnholt::VitalsGameLink {
public:
    // Set by a test before the death; it decides what FailRunningJob answers.
    bool jobRunning = false;
    bool playerDead = false;
    int failedJobs = 0;
    int saves = 0;
    bool DeductTargetHealth(Transform&, int) override { return false; }
    void SetPlayerDead() override { playerDead = true; }
    // The counter rises only when the answer is true, so failedJobs staying at 0 does not prove
    // that nobody asked.
    bool FailRunningJob() override {
        if (jobRunning) ++failedJobs;
        return jobRunning;
    }
    void Save() override { ++saves; }
};

// Builds a player with vitals, a camera rig, arms and a separate physical head, then leaves
// PlayerDeath unauthored. Each test calls AuthorDeath once with its own options, then Kill, and
// lets time pass around the five second mark to see which ending follows.
class DeathTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Varnholt::VitalsGameLink::Register(&link);
        Floor();
        SpawnPlayer({0, 0, 0});
        AddCameraRig();
        root->AddComponent<Varnholt::PlayerVitals>();
        // The names and parents of the arms and the head must match the paths written in
        // AuthorDeath, which finds them by path.
        arms = engine.CreateObject("Arms", lookRoot);
        GameObject* headObject = engine.CreateObject("Head", viewRoot);
        headObject->transform().SetLocalPosition({0, 0.1f, 0});
        headObject->AddComponent<SphereCollider>()->radius = 0.15f;
        head = headObject->AddComponent<Rigidbody>();
        death = root->AddComponent<Varnholt::PlayerDeath>();
        GameObject* spawn = GameObject::Create("Spawn");
        // Away from the origin where the player stands, so a respawn shows as a move of Feet().x
        // from 0 to 5.
        spawn->transform().SetPosition({5, 0, 5});
        spawn->AddComponent<Varnholt::PlayerSpawnPoints>();
        manager = GameObject::Create("GameManager")->AddComponent<Varnholt::GameManager>();
        manager->CurrentPlayer = player;
    }
    // The registered pointer leads to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { Varnholt::VitalsGameLink::Register(nullptr); }

    // The death lists as the prefab authors them, with one missing object among them.
    void AuthorDeath(const std::string& extra) {
        // `extra` is pasted in just before the closing brace, so it must be empty or start with a
        // comma, as in `, "m_Respawn": false`.
        Author(*death, R"({"m_ObjectsToDisable": [{"path": "Player/ViewRoot/LookRoot/Arms"}, null],
                          "m_BehavioursToDisable": [{"Object": {"path": "Player"}, "Type": "PlayerMovement"}],
                          "m_CollidersToDisable": [{"path": "Player"}],
                          "m_Head": {"path": "Player/ViewRoot/Head"})" +
                           extra + "}");
        Wake();
        Settle();
    }
    // Far more than the full 100 health, so one hit kills from any level; health then rests at 0,
    // not at -900.
    void Kill() { player->ChangeHealth.Try(DamageInfo(-1000, nullptr, nullptr)); }

    DeathLink link;
    GameObject* arms = nullptr;
    Rigidbody* head = nullptr;
    Varnholt::PlayerDeath* death = nullptr;
    Varnholt::GameManager* manager = nullptr;
};

TEST_F(DeathTest, DyingSwitchesThePartsOffAndDropsTheCameraWithTheHead) {
    AuthorDeath("");
    int deaths = 0;
    player->Death.AddListener({root, [&deaths] { ++deaths; }});
    EXPECT_FALSE(head->gameObject().activeSelf()) << "the head waits hidden";
    // Opened after the authoring and waking, so the count below covers the death alone.
    LogCapture log;
    Kill();
    Frames(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(arms->activeSelf());
    EXPECT_FALSE(movement->enabled());
    EXPECT_FALSE(controller->enabled());
    // The null entry of m_ObjectsToDisable gives one warning and does not stop the arms, movement
    // and controller from being switched off.
    EXPECT_EQ(log.Count(Log::Level::Warning, "an object reference was found null"), 1);
    EXPECT_EQ(cameraObject->transform().parent(), &head->transform());
    EXPECT_TRUE(head->gameObject().activeSelf());
    EXPECT_FALSE(head->isKinematic());
    EXPECT_TRUE(link.playerDead);
    EXPECT_FALSE(player->ChangeHealth.Try(DamageInfo(50, nullptr, nullptr))) << "no healing the dead";
}

TEST_F(DeathTest, RespawnFiveSecondsOfRealTimeLaterStandingWithFullVitals) {
    AuthorDeath("");
    // Taken while the camera still hangs on the look root, to check later that the respawn puts it
    // back in exactly this place.
    const Vector3 cameraPlace = cameraObject->transform().localPosition();
    // Crouch, move input and stamina are all moved off their resting values here; otherwise the
    // checks after the respawn would pass without any reset.
    ASSERT_TRUE(player->Crouch.TryStart());
    Frames(30);
    player->MoveInput.Set({1, 0});
    player->Stamina.Set(40);
    int respawns = 0;
    player->Respawn.AddListener({root, [&respawns] { ++respawns; }});
    Kill();
    Frames(2);
    Time::SetTimeScale(0);  // a panel stops the game; the respawn still comes
    // Two frames and 4.8 seconds stay short of five; the further 0.3 passes it. The time scale of
    // 0 shows that the wait does not run on game time.
    Seconds(4.8f);
    EXPECT_EQ(respawns, 0);
    Seconds(0.3f);
    ASSERT_EQ(respawns, 1);
    Time::SetTimeScale(1);
    EXPECT_EQ(player->Health.Val(), 100);
    EXPECT_EQ(player->Stamina.Val(), 100);
    EXPECT_FALSE(player->Crouch.Active());
    EXPECT_EQ(player->MoveInput.Val(), Vector2(0));
    EXPECT_NEAR(Feet().x, 5, 0.01f) << "at the spawn point";
    EXPECT_EQ(cameraObject->transform().parent(), &lookRoot->transform());
    EXPECT_EQ(cameraObject->transform().localPosition(), cameraPlace);
    EXPECT_FALSE(head->gameObject().activeSelf());
    EXPECT_TRUE(head->isKinematic());
    EXPECT_TRUE(arms->activeSelf());
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(link.saves, 1) << "saved right after the respawn";
    EXPECT_FALSE(death->Dying());
}

TEST_F(DeathTest, WithoutRespawnThePlayerStaysDownWithTheCameraOnTheHead) {
    AuthorDeath(R"(, "m_Respawn": false)");
    Kill();
    // Well past the five seconds, so a respawn that was merely late would be caught.
    Seconds(8);
    EXPECT_EQ(player->Health.Val(), 0);
    EXPECT_EQ(cameraObject->transform().parent(), &head->transform());
    EXPECT_FALSE(link.playerDead) << "no respawn follows";
}

TEST_F(DeathTest, RestartingOnRespawnFailsTheRunningJobAndLeavesThePlayerToItsPanel) {
    link.jobRunning = true;
    AuthorDeath(R"(, "m_RestartSceneOnRespawn": true)");
    Kill();
    // 4.9 seconds is just before the hand-over and 5.1 just after, which pins the job's failure to
    // the same delay as a respawn.
    Seconds(4.9f);
    EXPECT_EQ(link.failedJobs, 0);
    Seconds(0.2f);
    EXPECT_EQ(link.failedJobs, 1);
    // The failed job replaces the respawn: health is not refilled.
    EXPECT_EQ(player->Health.Val(), 0);
    EXPECT_EQ(link.saves, 0) << "the failed job saves for itself";
}

TEST_F(DeathTest, RestartingOnRespawnOutsideAJobRespawnsSinceNoPanelWouldEverCome) {
    // jobRunning keeps its default of false, so the link has no job to fail and the death ends in
    // an ordinary respawn, with health back from 0 to 100.
    AuthorDeath(R"(, "m_RestartSceneOnRespawn": true)");
    Kill();
    Seconds(5.1f);
    EXPECT_EQ(link.failedJobs, 0);
    EXPECT_EQ(player->Health.Val(), 100);
}

}  // namespace
}  // namespace player_test
