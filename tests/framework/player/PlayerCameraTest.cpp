#include <cmath>
#include <set>

#include "PlayerTestSupport.h"
#include "framework/actor/GameManager.h"
#include "framework/actor/PlayerSpawnPoints.h"
#include "framework/player/Easings.h"
#include "framework/player/ShakeManager.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"

namespace player_test {
namespace {

class CameraTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures");
        AssetDatabase::Clear();
    }
    void TearDown() override {
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
        AssetDatabase::Clear();
    }
    void Rig(const std::string& cameraFields = "{}", const std::string& preset = "player/QuietPreset") {
        Floor();
        SpawnPlayer({0, 0, 0});
        AddCameraRig(R"({"m_CameraPhysicsPreset": ")" + preset + R"("})", cameraFields);
        Wake();
        Settle();
        Seconds(1);  // the sensitivity is back from the spawn's short fall
    }
    void Look(float x, float y) { player->LookInput.Set({x, y}); }
    Vector3 CameraLocal() const { return cameraObject->transform().localPosition(); }
    Vector3 CameraEuler() const {
        const Vector3 e = cameraObject->transform().localEulerAngles();
        auto s = [](float a) { return a > 180 ? a - 360 : a; };
        return {s(e.x), s(e.y), s(e.z)};
    }
    void Hit(float delta, const Vector3& direction = Vector3(0)) {
        player->ChangeHealth.SetTryer([](const Varnholt::DamageInfo&) { return true; });
        player->ChangeHealth.Try(Varnholt::DamageInfo(delta, Vector3(0), direction, 0, nullptr, nullptr));
    }
};

TEST_F(CameraTest, PitchStopsAtTheLimitsAndYawKeepsTurning) {
    Rig(R"({"m_Raw": true, "m_Sensitivity": 1})");
    Look(0, 10);  // up
    Frames(20);
    EXPECT_FLOAT_EQ(playerCamera->LookAngles().x, -60);
    Look(0, -10);
    Frames(30);
    EXPECT_FLOAT_EQ(playerCamera->LookAngles().x, 90);
    EXPECT_NEAR(player->LookDirection.Val().y, -1, 1e-4f) << "pitch +90 looks straight down";
    Look(10, 0);
    Frames(50);
    EXPECT_NEAR(playerCamera->LookAngles().y, 500, 1e-2f) << "yaw is unbounded";
    EXPECT_NEAR(playerCamera->LastMovement().y, 10, 1e-4f);
    EXPECT_NEAR(math::EulerAngles(root->transform().rotation()).y, 140, 1e-2f)
        << "the body turns with the yaw";
}

TEST_F(CameraTest, ARespawnFacesTheSpawnRotationAndTheViewTurnsOnFromThere) {
    Rig(R"({"m_Raw": true, "m_Sensitivity": 1, "m_AirborneSensitivity": 1})");
    auto* manager = engine.CreateObject("GameManager")->AddComponent<Varnholt::GameManager>();
    manager->CurrentPlayer = player;
    GameObject* points = engine.CreateObject("SpawnPoints");
    points->transform().SetPosition({3, 0.5f, 3});
    points->AddComponent<Varnholt::PlayerSpawnPoints>();
    Look(10, 0);
    Frames(4);  // the view has a yaw of its own now
    Look(0, 0);
    std::set<int> facings;
    for (int respawn = 0; respawn < 5; ++respawn) {
        manager->SetPlayerPosition();
        const float spawnYaw = root->transform().eulerAngles().y;
        Frames(3);
        EXPECT_NEAR(root->transform().eulerAngles().y, spawnYaw, 1e-2f) << "respawn " << respawn;
        facings.insert(static_cast<int>(std::round(spawnYaw)));
    }
    EXPECT_GT(facings.size(), 1u) << "not always the same way";
    const float spawnYaw = root->transform().eulerAngles().y;
    Look(5, 0);
    Frames(1);
    EXPECT_NEAR(math::DeltaAngle(spawnYaw, root->transform().eulerAngles().y), 5, 1e-2f)
        << "looking turns on from the spawn's facing";
}

TEST_F(CameraTest, SmoothingGivesNothingTheFirstFrameThenConvergesOnASteadyInput) {
    Floor();
    SpawnPlayer({0, 0, 0});
    AddCameraRig("{}", R"({"m_Sensitivity": 1, "m_AirborneSensitivity": 1})");
    player->LookInput.Set({2, 0});
    Wake();
    EXPECT_FLOAT_EQ(playerCamera->LastMovement().y, 0) << "a single sample gives no motion";
    Frames(1);
    EXPECT_NEAR(playerCamera->LastMovement().y, 2, 1e-4f) << "the newest samples all agree";
    Frames(10);
    EXPECT_NEAR(playerCamera->LastMovement().y, 2, 1e-4f);
}

TEST_F(CameraTest, WhilePausedTheViewHoldsButSensitivityStillEases) {
    Rig(R"({"m_Raw": true, "m_Sensitivity": 5, "m_AirborneSensitivity": 1})");
    player->Pause.ForceStart();
    controller->transform().SetPosition({0, 50, 0});  // in the air: the target is the airborne 1
    Look(3, 3);
    Frames(1);
    EXPECT_EQ(playerCamera->LastMovement(), Vector2(0));
    Frames(60);
    EXPECT_EQ(playerCamera->LookAngles(), Vector2(0));
    player->Pause.ForceStop();
    Frames(1);
    EXPECT_NEAR(playerCamera->LastMovement().y, 3 * 1, 0.1f) << "eased to the airborne 1 while paused";
}

TEST_F(CameraTest, InTheAirTheViewTurnsSlowerAfterAShortBlend) {
    Rig(R"({"m_Raw": true})");
    Look(1, 0);
    Frames(1);
    EXPECT_NEAR(playerCamera->LastMovement().y, 5, 1e-3f);
    controller->transform().SetPosition({0, 30, 0});  // lifted off the ground
    Frames(2);
    ASSERT_FALSE(player->IsGrounded.Val());
    const float blending = playerCamera->LastMovement().y;
    EXPECT_LT(blending, 5);
    EXPECT_GT(blending, 1.5f);
    Frames(60);
    EXPECT_NEAR(playerCamera->LastMovement().y, 1.5f, 0.02f);
}

TEST_F(CameraTest, FieldOfViewEasesToTheStateAndReversesFromWhereItIs) {
    Rig();
    using Varnholt::CameraFOVHandler;
    const float idle = CameraFOVHandler::VerticalFOV(90, camera->aspect());
    Seconds(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, idle);
    EXPECT_NEAR(CameraFOVHandler::VerticalFOV(90, 16.f / 9), 58.7155f, 1e-3f);
    Author(*fovHandler, R"({"m_AimCameraFOV": {"TargetFOV": 60, "FOVSetSpeed": 30}})");
    player->Aim.SetStartTryer([] { return true; });
    ASSERT_TRUE(player->Aim.TryStart(false));
    Frames(20);
    const float midway = camera->fieldOfView;
    EXPECT_NEAR(midway, idle - 30 * 20 * kDt, 0.6f) << "30 degrees a second toward the aim";
    player->Aim.ForceStop();
    EXPECT_NEAR(camera->fieldOfView, midway + 0.5f, 1e-3f) << "turns back from the current angle";
    Frames(1);
    EXPECT_NEAR(camera->fieldOfView, midway + 1, 1e-3f);
}

TEST_F(CameraTest, HitsAboveEightDamageKickTheCamera) {
    Rig();
    Hit(-8, {1, 0, 0});
    Frames(3);
    EXPECT_EQ(CameraLocal(), Vector3(0));
    Hit(-9, {1, 0, 0});
    Frames(3);
    EXPECT_GT(CameraLocal().x, 0) << "pushed along the hit";
    EXPECT_GT(glm::length(CameraEuler()), 0.01f);
}

TEST_F(CameraTest, QueuedForcesDueInOneFrameAllPlayInIt) {
    Rig();
    physicsHandler->PlayDelayedCameraForce({0.1f, {{1, 0, 0}, 1}});
    physicsHandler->PlayDelayedCameraForce({0.1f, {{0, 1, 0}, 1}});
    Frames(3);
    EXPECT_EQ(CameraEuler(), Vector3(0)) << "not yet due";
    Seconds(0.15f);
    EXPECT_GT(CameraEuler().x, 0.1f);
    EXPECT_GT(CameraEuler().y, 0.1f);
}

TEST_F(CameraTest, AnExplosionShakesOnlyInsideItsRadius) {
    Rig();
    const Vector3 camera = cameraObject->transform().position();
    Varnholt::ShakeManager::ShakeEvent.Send({camera + Vector3(10, 0, 0), 10, 1});
    EXPECT_EQ(physicsHandler->ShakeCount(), 0u) << "exactly at the radius";
    Varnholt::ShakeManager::ShakeEvent.Send({camera, 10, 1});
    EXPECT_EQ(physicsHandler->ShakeCount(), 1u);
    Frames(10);
    EXPECT_GT(glm::length(CameraEuler()), 0.05f);
    Seconds(1.2f);
    EXPECT_EQ(physicsHandler->ShakeCount(), 0u) << "over after its duration";
}

TEST_F(CameraTest, DeathStopsCameraMotionAndRespawnStartsFromRest) {
    Rig();
    Hit(-50, {0, 0, 1});
    Frames(2);
    player->Death.Send();
    const Vector3 frozen = CameraLocal();
    Hit(-50, {1, 0, 0});
    Frames(10);
    EXPECT_EQ(CameraLocal(), frozen) << "no procedural motion while dead";
    player->Respawn.Send();
    Seconds(2);
    EXPECT_LT(glm::length(CameraLocal()), 1e-4f) << "the queued kick is gone and the springs rest";
}

TEST_F(CameraTest, TheViewLowersOverTheEasingAndRisesBackOnStanding) {
    Rig();
    Author(*heightHandler,
           R"({"m_CrouchState": {"CameraOffset": -0.6, "Easing": {"Function": "Linear", "Duration": 0.3}},
                               "m_ProneState": {"CameraOffset": -1.2, "Easing": {"Function": "QuadraticEaseOut", "Duration": 0.5}}})");
    ASSERT_TRUE(player->Crouch.TryStart(false));
    Frames(9);  // ten steps of the easing: one as it starts, one a frame
    EXPECT_NEAR(viewRoot->transform().localPosition().y, 1.6f - 0.6f * (10 * kDt / 0.3f), 1e-3f);
    Seconds(0.3f);
    EXPECT_NEAR(viewRoot->transform().localPosition().y, 1.0f, 1e-4f);
    Seconds(0.3f);
    ASSERT_TRUE(player->Crouch.TryStop());
    Frames(9);
    EXPECT_NEAR(viewRoot->transform().localPosition().y, 1.0f + 0.6f * (10 * kDt / 0.3f), 1e-3f)
        << "standing reuses the crouch easing";
    Seconds(0.3f);
    EXPECT_NEAR(viewRoot->transform().localPosition().y, 1.6f, 1e-4f);
}

TEST_F(CameraTest, GoingProneFromACrouchEasesOverTheDifferenceOfTheEasings) {
    Rig();
    Author(*heightHandler,
           R"({"m_CrouchState": {"CameraOffset": -0.6, "Easing": {"Function": "Linear", "Duration": 0.3}},
                               "m_ProneState": {"CameraOffset": -1.2, "Easing": {"Function": "Linear", "Duration": 0.5}}})");
    ASSERT_TRUE(player->Crouch.TryStart(false));
    Seconds(0.6f);
    ASSERT_NEAR(viewRoot->transform().localPosition().y, 1.0f, 1e-4f);
    ASSERT_TRUE(player->Prone.TryStart(false));
    ASSERT_FALSE(player->Crouch.Active());
    Frames(5);  // six steps of a 0.2 s easing from the crouch
    EXPECT_NEAR(viewRoot->transform().localPosition().y, 1.0f - 0.6f * (6 * kDt / 0.2f), 1e-3f);
    Seconds(0.2f);
    EXPECT_NEAR(viewRoot->transform().localPosition().y, 0.4f, 1e-4f);
}

TEST_F(CameraTest, StandingUpFromAProneReachedFromACrouchEasesOverTheProneEasing) {
    Rig();
    Author(*heightHandler,
           R"({"m_CrouchState": {"CameraOffset": -0.6, "Easing": {"Function": "Linear", "Duration": 0.3}},
                               "m_ProneState": {"CameraOffset": -1.25, "Easing": {"Function": "Linear", "Duration": 0.5}}})");
    ASSERT_TRUE(player->Crouch.TryStart(false));
    Seconds(0.6f);
    ASSERT_TRUE(player->Prone.TryStart(false));
    Seconds(0.6f);
    ASSERT_NEAR(viewRoot->transform().localPosition().y, 1.6f - 1.25f, 1e-4f);
    ASSERT_TRUE(player->Prone.TryStop());
    float previous = viewRoot->transform().localPosition().y, fastest = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        const float y = viewRoot->transform().localPosition().y;
        fastest = std::max(fastest, (y - previous) / kDt);
        previous = y;
    }
    EXPECT_LT(previous, 1.6f - 0.4f) << "not up in the 0.2 s of the crouch-to-prone change";
    EXPECT_LT(fastest, 1.25f / 0.5f + 0.01f) << "rises 1.25 m at the pace of the 0.5 s prone easing";
    Seconds(0.3f);
    EXPECT_NEAR(viewRoot->transform().localPosition().y, 1.6f, 1e-4f);
}

TEST(EasingsTest, StandardEquationsWithExactEnds) {
    using F = Varnholt::Easings::Function;
    for (int i = 0; i <= static_cast<int>(F::BounceEaseInOut); ++i) {
        EXPECT_EQ(Varnholt::Easings::Interpolate(0, static_cast<F>(i)), 0.f) << i;
        EXPECT_EQ(Varnholt::Easings::Interpolate(1, static_cast<F>(i)), 1.f) << i;
    }
    struct Case {
        F function;
        float t, value;
    };
    const Case cases[] = {
        {F::Linear, 0.3f, 0.3f},
        {F::QuadraticEaseIn, 0.5f, 0.25f},
        {F::CubicEaseOut, 0.5f, 0.875f},
        {F::QuinticEaseInOut, 0.25f, 16 * std::pow(0.25f, 5.f)},
        {F::SineEaseInOut, 0.25f, (1 - std::cos(3.14159265f / 4)) / 2},
        {F::CircularEaseIn, 0.5f, 1 - std::sqrt(0.75f)},
        {F::ExponentialEaseOut, 0.5f, 1 - std::pow(2.f, -5.f)},
        {F::BackEaseIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {F::BounceEaseOut, 0.5f, 0.765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Varnholt::Easings::Interpolate(c.t, c.function), c.value, 1e-4f)
            << static_cast<int>(c.function);
}

// The authored preset on the real rig: walking bobs the view in step with the feet.
class HeadBobTest : public CameraTest {
protected:
    void SetUp() override { PlayerFixture::SetUp(); }
    void TearDown() override {}
};

TEST_F(HeadBobTest, WalkingBobsTheViewOncePerStepAndStandingStillCalmsIt) {
    Rig("{}", "prefabs/player/CameraPhysicsPreset");
    ASSERT_NE(physicsHandler->Preset(), nullptr);
    int steps = 0;
    struct Count {
        int* n;
        void operator()() const { ++*n; }
    };
    player->MoveCycleEnded.AddListener(Count{&steps});
    player->MoveInput.Set({0, 1});
    Seconds(2);  // up to speed
    steps = 0;
    float low = 1, high = -1;
    int turns = 0;
    float previous = CameraLocal().y, slope = 0;
    for (int i = 0; i < 240; ++i) {
        engine.Step(kDt);
        const float y = CameraLocal().y;
        low = std::min(low, y);
        high = std::max(high, y);
        const float now = y - previous;
        if (now * slope < 0 && now < 0) ++turns;  // a peak
        if (now != 0) slope = now;
        previous = y;
    }
    EXPECT_EQ(physicsHandler->CurrentState(), &physicsHandler->Preset()->WalkState);
    EXPECT_NEAR(steps, 4 * 2.5f / 1.2f, 1) << "one step per 1.2 m at 2.5 m/s";
    EXPECT_GT(high - low, 0.01f) << "a bob you can see";
    EXPECT_LT(high - low, 0.08f) << "and not a seasick one";
    EXPECT_NEAR(turns, steps, 2) << "the view rises and falls once per step";
    player->MoveInput.Set({0, 0});
    Seconds(3);
    EXPECT_EQ(physicsHandler->CurrentState(), &physicsHandler->Preset()->IdleState);
    EXPECT_LT(glm::length(CameraLocal()), 0.01f) << "standing still: only a breath of noise";
}

}  // namespace
}  // namespace player_test
