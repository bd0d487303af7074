/*
 * Drives the player's camera with scripted look input, activities and events, then checks the look
 * angles, the field of view, the eye height and the motion the camera physics adds. The fixtures
 * build on each other: the first uses test presets and assembles floor, player and camera rig, the
 * next narrows the camera physics to single fixed steps from rest, and the last runs the authored
 * preset. Frame-based cases advance the engine and compare with speed times elapsed time, while
 * the force cases compare spring velocities with sums worked out by hand. The asset path, the
 * asset database and the time scale are static, so whoever changes them has to put them back.
 */
#include <cmath>
#include <functional>
#include <set>

#include "PlayerTestSupport.h"
#include "framework/actor/GameManager.h"
#include "framework/actor/PlayerSpawnPoints.h"
#include "framework/player/Easings.h"
#include "framework/player/ShakeManager.h"
#include "platform/core/Paths.h"
#include "platform/core/PerlinNoise.h"
#include "platform/data/AssetDatabase.h"

namespace player_test {
namespace {

// Points asset loading at the test fixtures for the length of a case. The database is cleared on
// both sides of the switch, so a preset loaded under one path is not carried over to the other.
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
    // Builds the scene in the order the parts depend on: floor, player, camera rig, then Wake and
    // Settle. The preset name is spliced into the camera physics JSON, while cameraFields is
    // passed on as the JSON of the camera itself. A case that needs input in place before Wake has
    // to assemble the scene by hand instead.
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
    // Folds angles above 180 into the negative half, so a small tilt to either side stays a small
    // number: 350 becomes -10. Without this the length of a tiny negative tilt would read as
    // nearly 360.
    Vector3 CameraEuler() const {
        const Vector3 e = cameraObject->transform().localEulerAngles();
        auto s = [](float a) { return a > 180 ? a - 360 : a; };
        return {s(e.x), s(e.y), s(e.z)};
    }
    // Sends a health change through the real ChangeHealth path. The tryer is replaced by one that
    // approves everything, so the camera's reaction does not hang on the rules of the health code.
    // Damage is a negative delta.
    void Hit(float delta, const Vector3& direction = Vector3(0)) {
        player->ChangeHealth.SetTryer([](const Varnholt::DamageInfo&) { return true; });
        player->ChangeHealth.Try(Varnholt::DamageInfo(delta, Vector3(0), direction, 0, nullptr, nullptr));
    }
};

TEST_F(CameraTest, PitchStopsAtTheLimitsAndYawKeepsTurning) {
    Rig(R"({"m_Raw": true, "m_Sensitivity": 1})");
    Look(0, 10);  // up
    // Twenty frames of 10 degrees ask for 200 degrees upward, far beyond the limit, and looking up
    // makes the pitch negative. The 30 frames downward that follow ask for 300 degrees, which
    // covers the 150 from -60 to 90 with plenty to spare.
    Frames(20);
    EXPECT_FLOAT_EQ(playerCamera->LookAngles().x, -60);
    Look(0, -10);
    Frames(30);
    EXPECT_FLOAT_EQ(playerCamera->LookAngles().x, 90);
    EXPECT_NEAR(player->LookDirection.Val().y, -1, 1e-4f) << "pitch +90 looks straight down";
    Look(10, 0);
    // Fifty frames of 10 degrees give a yaw of 500. The view keeps that sum unwrapped, while the
    // body's rotation reads back as 500 - 360 = 140.
    Frames(50);
    EXPECT_NEAR(playerCamera->LookAngles().y, 500, 1e-2f) << "yaw is unbounded";
    EXPECT_NEAR(playerCamera->LastMovement().y, 10, 1e-4f);
    EXPECT_NEAR(math::EulerAngles(root->transform().rotation()).y, 140, 1e-2f)
        << "the body turns with the yaw";
}

TEST_F(CameraTest, ARespawnFacesTheSpawnRotationAndTheViewTurnsOnFromThere) {
    // Both sensitivities are 1, so one unit of look input is one degree whether or not the player
    // has landed after a respawn half a metre up.
    Rig(R"({"m_Raw": true, "m_Sensitivity": 1, "m_AirborneSensitivity": 1})");
    auto* manager = engine.CreateObject("GameManager")->AddComponent<Varnholt::GameManager>();
    manager->CurrentPlayer = player;
    GameObject* points = engine.CreateObject("SpawnPoints");
    points->transform().SetPosition({3, 0.5f, 3});
    points->AddComponent<Varnholt::PlayerSpawnPoints>();
    Look(10, 0);
    // Four frames of 10 degrees turn the view by 40. A respawn that rotated only the body would
    // lose its facing again in the three frames run below, once the view's old yaw was applied to
    // it.
    Frames(4);  // the view has a yaw of its own now
    Look(0, 0);
    // Collects the facings rounded to whole degrees, so float noise does not pass for a different
    // direction. Two distinct values among the five respawns are enough.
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
    // DeltaAngle takes the shortest signed difference, so a turn across the wrap still counts as
    // 5: from 358 degrees to 3, for example.
    EXPECT_NEAR(math::DeltaAngle(spawnYaw, root->transform().eulerAngles().y), 5, 1e-2f)
        << "looking turns on from the spawn's facing";
}

TEST_F(CameraTest, SmoothingGivesNothingTheFirstFrameThenConvergesOnASteadyInput) {
    Floor();
    SpawnPlayer({0, 0, 0});
    AddCameraRig("{}", R"({"m_Sensitivity": 1, "m_AirborneSensitivity": 1})");
    // The input is set before Wake so that the very first camera update already sees it. Rig would
    // have run more than a second of frames by now and hidden the first-sample case. Raw mode
    // stays unset here, as smoothing is what is being measured.
    player->LookInput.Set({2, 0});
    Wake();
    EXPECT_FLOAT_EQ(playerCamera->LastMovement().y, 0) << "a single sample gives no motion";
    Frames(1);
    EXPECT_NEAR(playerCamera->LastMovement().y, 2, 1e-4f) << "the newest samples all agree";
    Frames(10);
    EXPECT_NEAR(playerCamera->LastMovement().y, 2, 1e-4f);
}

TEST_F(CameraTest, WhilePausedTheViewHoldsButSensitivityStillEases) {
    // Ground sensitivity 5 and airborne 1 lie far apart, so the final movement tells which one is
    // in force: about 3 if the value eased during the pause, 15 if it had stood still.
    Rig(R"({"m_Raw": true, "m_Sensitivity": 5, "m_AirborneSensitivity": 1})");
    player->Pause.ForceStart();
    // High enough that the player is still in the air when the pause ends, 61 frames later.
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
    // An input of 1 makes the movement equal to the sensitivity, here the default of 5 on the
    // ground. It must fall towards the airborne 1.5, and the check two frames later wants a value
    // strictly between the two, which rules out a jump straight to the target.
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
    // The authored angles are horizontal and the camera takes a vertical one. For 90 degrees at
    // 16:9 that is 2 * atan(tan(45) * 9 / 16) = 58.7155.
    EXPECT_NEAR(CameraFOVHandler::VerticalFOV(90, 16.f / 9), 58.7155f, 1e-3f);
    Author(*fovHandler, R"({"m_AimCameraFOV": {"TargetFOV": 60, "FOVSetSpeed": 30}})");
    player->Aim.SetStartTryer([] { return true; });
    ASSERT_TRUE(player->Aim.TryStart(false));
    Frames(20);
    const float midway = camera->fieldOfView;
    // Twenty frames at 30 degrees a second are 10 degrees. The tolerance of 0.6 leaves room for
    // one extra half-degree step, taken when the aim starts.
    EXPECT_NEAR(midway, idle - 30 * 20 * kDt, 0.6f) << "30 degrees a second toward the aim";
    player->Aim.ForceStop();
    // ForceStop itself takes the first step back of half a degree and the next frame takes
    // another. Restarting from the full aim angle, or snapping to idle, would show as a much
    // larger change.
    EXPECT_NEAR(camera->fieldOfView, midway + 0.5f, 1e-3f) << "turns back from the current angle";
    Frames(1);
    EXPECT_NEAR(camera->fieldOfView, midway + 1, 1e-3f);
}

TEST_F(CameraTest, TheFieldOfViewSettingWidensTheViewAtOnceEvenWhilePaused) {
    Rig();
    using Varnholt::CameraFOVHandler;
    Seconds(2);
    // With time stopped no easing can advance, so the new angle can only come from SetGlobalFOVMod
    // applying it directly: 90 * 1.2 = 108. The checks in between are non-fatal, so the time scale
    // is restored even if one fails.
    platform::Time::SetTimeScale(0);
    fovHandler->SetGlobalFOVMod(1.2f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraFOVHandler::VerticalFOV(108, camera->aspect()));
    platform::Time::SetTimeScale(1);
    Frames(5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraFOVHandler::VerticalFOV(108, camera->aspect())) << "and stays there";
}

TEST_F(CameraTest, HitsAboveEightDamageKickTheCamera) {
    Rig();
    // A hit of exactly 8 is still too weak and 9 is enough, which pins the comparison as strict.
    // The exact compare with zero works only while QuietPreset adds no motion of its own.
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
    // Both forces fall due after 0.1 s but act on different axes, so losing either one would leave
    // its angle at zero. Three frames are 0.05 s, before the delay is up; another 0.15 s goes past
    // it.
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
    // The first event lies exactly 10 m away with a radius of 10, so the edge itself counts as
    // outside. The second is centred on the camera.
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
    // Taken straight after Death is sent, before another frame runs. The second hit, made while
    // dead, must neither move the camera now nor play after the respawn.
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
    // Ten steps are 1/6 s, or 0.556 of the 0.3 s easing, so the view has gone down 0.333 m from
    // its standing height of 1.6, to 1.267.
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
    // Duration and offset both run over what is left between the two states: 0.5 - 0.3 = 0.2 s and
    // 1.2 - 0.6 = 0.6 m. Six steps are 0.1 s, half of that, so the view passes 0.7 on its way from
    // 1.0 to 0.4.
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
    // The view starts at 0.35 and must climb 1.25 m in 0.5 s, which is 2.5 m/s. Twelve frames are
    // 0.2 s, so it should be near 0.9, well under the bound of 1.2. Had the 0.2 s of the
    // crouch-to-prone change been kept for the way up, it would already stand at 1.6.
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

// ---- The forces of the camera physics, one physics step at a time --------------------------------

// On ForcesPreset, whose springs neither pull nor damp: after one step from rest, a spring's
// velocity is exactly the force the step added to it.
class CameraForcesTest : public CameraTest {
protected:
    // Holds either a measured pair of spring velocities or the pair a case expects. A default one
    // means no force at all.
    struct Forces {
        Vector3 position{0}, rotation{0};
    };
    // Builds the rig for the whole fixture, so its cases must not call Rig themselves. The preset
    // is checked because the expected numbers are those of its fields.
    void SetUp() override {
        CameraTest::SetUp();
        Rig("{}", "player/ForcesPreset");
        ASSERT_NE(physicsHandler->Preset(), nullptr);
        player->Walk.ForceStop();
    }
    // What one physics step adds to the springs of the motion state, from rest.
    Forces OneStep() {
        // Rest sends Respawn after the case has arranged the player, so a case may only rely on
        // values that a respawn leaves alone. FixedUpdate is then called directly, without an
        // engine frame, so the clock stands still and no other component changes the player in
        // between.
        Rest();
        physicsHandler->FixedUpdate();
        return {physicsHandler->StatePositionSpring().Velocity(),
                physicsHandler->StateRotationSpring().Velocity()};
    }
    // Every spring at rest and the camera at its base pose (the springs' output turns it, and the
    // forces are turned into its frame).
    void Rest() {
        player->Respawn.Send();
        cameraObject->transform().SetLocalPosition(Vector3(0));
        cameraObject->transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
    // The tolerance has an absolute part for expected zeros and a relative part for the rest: 1e-6
    // at 0, but about 1.01e-4 at 1.
    static void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual[k], expected[k], 1e-6f + std::fabs(expected[k]) * 1e-4f)
                << what << " axis " << k;
    }
    // The player as a case arranges it: grounded, still, no activity.
    void Arrange(const Vector3& velocity, bool grounded = true) {
        // Stopping the activities first keeps one case from leaking into the next. Look input and
        // step phase are cleared too, so a case that needs them must set them after this call.
        for (Varnholt::Activity* a :
             {&player->Walk, &player->Run, &player->Crouch, &player->Prone, &player->Aim, &player->Reload})
            a->ForceStop();
        player->Velocity.Set(velocity);
        player->IsGrounded.Set(grounded);
        player->LookInput.Set({0, 0});
        player->MoveCycle.Set(0);
    }
    float d() const { return Time::fixedDeltaTime(); }
};

TEST_F(CameraForcesTest, EachMotionStateAddsItsOffsetBobOrNoise) {
    const float kPi = 3.14159265f;
    // This comes to 0.785 rad. The terms at twice the phase sit at a quarter turn there, so the
    // vertical position bob is practically zero while the other two axes are at about 0.707 of
    // their size.
    const float p = 0.25f * kPi;  // a quarter through a step, first foot
    const float R = 0.5f;         // the default rotation bob offset
    const Vector3 forward(0, 0, 2);
    // The sway takes the speed per step as velocity / 60, so 2 m/s gives 2 / 60 * 3 * 0.08 = 0.008
    // times d(). It is added on top of whatever the motion state itself contributes.
    const float strafeZ = -d() * (2.f / 60) * 3 * 0.08f;  // walking forward sways the view back a little
    // Expected is a function rather than a value because the running case reads the clock, and it
    // should do so only when its turn comes.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<Forces()> expected;
    };
    const Case cases[] = {
        {"idle: the offset", [&] { Arrange(Vector3(0)); },
         [] {
             // The preset's offsets are scaled down before they reach the springs, giving a
             // position of (0.001, 0.002, 0.003) and a rotation of (0.02, 0.04, 0.06).
             return Forces{Vector3(10, 20, 30) * 0.0001f, Vector3(1, 2, 3) * 0.02f};
         }},
        {"idle while reloading: no offset",
         [&] {
             Arrange(Vector3(0));
             player->Reload.ForceStart();
         },
         [] { return Forces{}; }},
        {"walking: the bob at the step's phase",
         [&] {
             Arrange(forward);
             player->Walk.ForceStart();
             player->MoveCycle.Set(0.25f);
         },
         [&] {
             return Forces{{-1e-4f * std::cos(p), 2e-4f * std::cos(2 * p), 3e-4f * std::cos(p) + strafeZ},
                           {4e-3f * std::cos(2 * p + R), 5e-3f * std::cos(p + R), 6e-3f * std::cos(p + R)}};
         }},
        {"walking too slowly counts as idle",
         [&] {
             Arrange(Vector3(0, 0, 0.4f));
             player->Walk.ForceStart();
         },
         [&] {
             // Walk is active, yet 0.4 m/s is below the speed at which walking counts, so the idle
             // offset applies. The strafe sway has no such limit and still adds its small part.
             return Forces{Vector3(10, 20, 30) * 0.0001f + Vector3(0, 0, -d() * (0.4f / 60) * 3 * 0.08f),
                           Vector3(1, 2, 3) * 0.02f};
         }},
        {"running: the noise",
         [&] {
             Arrange(forward);
             player->Run.ForceStart();
         },
         [&] {
             Forces f;
             const float t = Time::time();
             for (int k = 0; k < 3; ++k) {
                 // The axis index selects the row of noise and time runs along it. Subtracting 0.5
                 // centres the value around zero, and the same sample drives both position and
                 // rotation of that axis.
                 const float n = PerlinNoise::Sample(static_cast<float>(k), t) - 0.5f;
                 f.position[k] = n * Vector3(1, 2, 3)[k] / 1000;
                 f.rotation[k] = n * Vector3(4, 5, 6)[k] / 10;
             }
             f.position.z += strafeZ;
             return f;
         }},
        {"aiming while crouched: the aim bob",
         [&] {
             Arrange(Vector3(0));
             player->Crouch.ForceStart();
             player->Aim.ForceStart();
         },
         [&] {
             // The aim bob advances on a clock of its own instead of the step phase, which Arrange
             // has left at 0.
             const float q = 2 * d();  // BobSpeed 2, one step on
             return Forces{{-1e-4f * std::cos(q), 1e-4f * std::cos(2 * q), 1e-4f * std::cos(q)},
                           {2e-3f * std::cos(2 * q + R), 2e-3f * std::cos(q + R), 2e-3f * std::cos(q + R)}};
         }},
        {"prone: nothing of its own",
         [&] {
             Arrange(Vector3(0));
             player->Prone.ForceStart();
         },
         [] { return Forces{}; }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Order matters: the expectation is computed from the arranged player, and OneStep then
        // measures it. Both see the same Time::time(), since OneStep does not advance the engine.
        const Forces expected = c.expected();
        const Forces actual = OneStep();
        ExpectNear(actual.position, expected.position, std::string(c.name) + ", position");
        ExpectNear(actual.rotation, expected.rotation, std::string(c.name) + ", rotation");
    }
}

TEST_F(CameraForcesTest, LookingStrafingAndFallingSwayTheView) {
    // Each row isolates one sway by leaving the other inputs at zero. Look {8, 6} has length 10
    // and is scaled to {4, 3}, keeping its direction. For strafing, the sideways parts change sign
    // with the side, while the downward position and the pitch stay negative for both.
    struct Case {
        const char* name;
        Vector2 look;
        Vector3 velocity;
        bool grounded;
        float yaw;  // of the player's body
        Forces expected;
    };
    const float D = d();
    const float s = 3.f / 60;  // three metres a second to the player's right, per step
    const Case cases[] = {
        {"look",
         {2, 1},
         Vector3(0),
         true,
         0,
         {D * Vector3(2 * 0.125f, 1 * 2 * -0.125f, 1 * 3 * -0.125f),
          D * Vector3(1 * 4 * 1.25f, 2 * 5 * -1.25f, 2 * 6 * -1.25f)}},
        {"look beyond the limit is held to length 5",
         {8, 6},
         Vector3(0),
         true,
         0,
         {D * Vector3(4 * 0.125f, 3 * 2 * -0.125f, 3 * 3 * -0.125f),
          D * Vector3(3 * 4 * 1.25f, 4 * 5 * -1.25f, 4 * 6 * -1.25f)}},
        {"falling", {0, 0}, {0, -5, 0}, false, 0, {Vector3(0), {D * -5 * 0.2f, D * -5 * 2 * 0.2f, 0}}},
        {"falling, grounded: damped by 15 d",
         {0, 0},
         {0, -5, 0},
         true,
         0,
         {Vector3(0), Vector3(D * -5 * 0.2f, D * -5 * 2 * 0.2f, 0) * (15 * D)}},
        {"sinking slower than 1.5 m/s is no fall", {0, 0}, {0, -1.4f, 0}, false, 0, {}},
        {"strafing right",
         {0, 0},
         {3, 0, 0},
         true,
         0,
         {D * Vector3(s * 0.08f, -s * 2 * 0.08f, 0), D * Vector3(-s * 8, -s * 2 * 8, s * 3 * 8)}},
        {"strafing left, the body turned a quarter",
         {0, 0},
         {0, 0, 3},
         true,
         90,
         {D * Vector3(-s * 0.08f, -s * 2 * 0.08f, 0), D * Vector3(-s * 8, s * 2 * 8, -s * 3 * 8)}},
    };
    for (const Case& c : cases) {
        Arrange(c.velocity, c.grounded);
        player->Crouch.ForceStart();  // a state without forces of its own
        player->LookInput.Set(c.look);
        // Set for each row, so a turned body does not carry over. At a yaw of 90 degrees the
        // body's right is world -z, which makes a velocity along +z a move to the left.
        root->transform().SetRotation(math::AngleAxis(c.yaw, math::kUp));
        const Forces actual = OneStep();
        ExpectNear(actual.position, c.expected.position, std::string(c.name) + ", position");
        ExpectNear(actual.rotation, c.expected.rotation, std::string(c.name) + ", rotation");
    }
    Arrange(Vector3(0));
    player->Crouch.ForceStart();
    player->Aim.ForceStart();
    physicsHandler->AimHeadbobMod = 0;  // no aim bob in the way
    // Two steps that differ only in the look input are subtracted, so whatever else aiming adds
    // cancels out. What remains is half the usual sway, for instance 0.5 * 5 = 2.5 times d() about
    // x.
    const Forces aimed = OneStep();
    player->LookInput.Set({2, 1});
    const Forces aimedLooking = OneStep();
    ExpectNear(aimedLooking.rotation - aimed.rotation,
               0.5f * D * Vector3(1 * 4 * 1.25f, 2 * 5 * -1.25f, 2 * 6 * -1.25f),
               "aiming halves the look sway (AimMultiplier 0.5)");
}

TEST_F(CameraForcesTest, JumpsLandingsAndStepsKickTheView) {
    // The jump: a hundredth of the position force and a tenth of the rotation force, spread.
    Arrange(Vector3(0));
    Rest();
    player->Jump.ForceStart();
    // Read right after the jump starts, with no physics step run, so only the first share of a
    // spread force is in the spring: 50 / 100 / 2 = 0.25 downward, and 20 / 10 / 4 = 0.5 about x.
    ExpectNear(physicsHandler->StatePositionSpring().Velocity(), Vector3(0, -50, 0) / 100.f / 2.f,
               "jump, position");
    ExpectNear(physicsHandler->StateRotationSpring().Velocity(), Vector3(20, 0, 0) / 10.f / 4.f,
               "jump, rotation");
    player->Jump.ForceStop();

    struct Landing {
        float speed, yaw, share;
        Vector3 localPosition;  // the landing's position force (0, -1, 1) in the camera's frame
    };
    // Share is the part of the full kick a landing speed earns, from 0 to 1. At a speed of 6 half
    // of it arrives: (0, -0.5, 0.5) in position, and 10 * 0.5 / 2 = 2.5 about x as the first of
    // two rotation shares.
    const Landing landings[] = {
        {1.5f, 0, 0, {0, -1, 1}},   // below the range: no kick
        {6, 0, 0.5f, {0, -1, 1}},   // half way up the range
        {-6, 0, 0.5f, {0, -1, 1}},  // the speed's size counts
        {20, 0, 1, {0, -1, 1}},     // beyond: the whole kick
        {12, 90, 1, {-1, -1, 0}},   // turned a quarter, world forward is the camera's left
    };
    for (const Landing& l : landings) {
        root->transform().SetRotation(math::AngleAxis(l.yaw, math::kUp));
        Rest();
        player->FallImpact.Send(l.speed);
        const std::string name = "landing at " + std::to_string(l.speed);
        ExpectNear(physicsHandler->ForcePositionSpring().Velocity(), l.localPosition * l.share,
                   name + ", position");
        ExpectNear(physicsHandler->ForceRotationSpring().Velocity(), Vector3(10, 0, 0) * l.share / 2.f,
                   name + ", rotation spread over 2");
    }

    // The last landing left the body turned by 90 degrees.
    root->transform().SetRotation(Quaternion(1, 0, 0, 0));
    struct Step {
        const char* name;
        Vector3 velocity;
        bool aiming;
        bool kicks;
    };
    const Step steps[] = {{"walking", {0, 0, 2}, false, true},
                          {"too slow", {0, 0, 0.4f}, false, false},
                          {"aiming", {0, 0, 2}, true, false}};
    for (const Step& s : steps) {
        Arrange(s.velocity);
        player->Walk.ForceStart();
        if (s.aiming) player->Aim.ForceStart();
        // The handler picks its state in FixedUpdate, so one step is needed before a step event
        // can find it walking. That step also pushes the springs, hence the Rest that follows: the
        // velocities read below come from MoveCycleEnded alone.
        OneStep();  // into the walking state
        Rest();
        player->MoveCycleEnded.Send();
        const float k = s.kicks ? 1.f : 0.f;
        ExpectNear(physicsHandler->StatePositionSpring().Velocity(), Vector3(0, -10, 0) * 0.0001f * k,
                   std::string(s.name) + ", step position");
        ExpectNear(physicsHandler->StateRotationSpring().Velocity(), Vector3(5, 0, 0) * 0.01f * k,
                   std::string(s.name) + ", step rotation");
    }
}

TEST_F(CameraTest, EachMovementStateHasItsFieldOfView) {
    Rig();
    using Varnholt::CameraFOVHandler;
    Author(*fovHandler, R"({"m_GlobalFOVMod": 1.1, "m_IdleCameraFOV": {"TargetFOV": 80},
                           "m_RunCameraFOV": {"TargetFOV": 90, "FOVSetSpeed": 60},
                           "m_CrouchCameraFOV": {"TargetFOV": 70, "FOVSetSpeed": 60},
                           "m_ProneCameraFOV": {"TargetFOV": 60, "FOVSetSpeed": 60},
                           "m_AimCameraFOV": {"TargetFOV": 50, "FOVSetSpeed": 60}})");
    struct Case {
        Varnholt::Activity* activity;
        float target;
    };
    const Case cases[] = {
        {&player->Run, 90}, {&player->Crouch, 70}, {&player->Prone, 60}, {&player->Aim, 50}};
    for (const Case& c : cases) {
        if (c.activity == &player->Run) player->MoveInput.Set({0, 1});  // or the movement ends the run
        c.activity->ForceStart();
        // At 60 degrees a second, 1.5 s is enough for 90 degrees, more than these targets are
        // apart. The global factor applies to the horizontal angle before the conversion, so
        // running aims at 1.1 * 90 = 99.
        Seconds(1.5f);
        EXPECT_NEAR(camera->fieldOfView, CameraFOVHandler::VerticalFOV(1.1f * c.target, camera->aspect()),
                    1e-3f)
            << c.target;
        c.activity->ForceStop();
        player->MoveInput.Set({0, 0});
        Seconds(3);
        EXPECT_NEAR(camera->fieldOfView, CameraFOVHandler::VerticalFOV(1.1f * 80, camera->aspect()), 1e-3f)
            << "back to idle after " << c.target;
    }
}

TEST(EasingsTest, StandardEquationsWithExactEnds) {
    using F = Varnholt::Easings::Function;
    // Relies on the enumerators running from 0 without gaps and on BounceEaseInOut being the last;
    // a function added after it would escape this loop. The ends are compared exactly because a
    // plain formula can miss them: an exponential ease out gives 1 - 2^-10 = 0.99902 at 1.
    for (int i = 0; i <= static_cast<int>(F::BounceEaseInOut); ++i) {
        EXPECT_EQ(Varnholt::Easings::Interpolate(0, static_cast<F>(i)), 0.f) << i;
        EXPECT_EQ(Varnholt::Easings::Interpolate(1, static_cast<F>(i)), 1.f) << i;
    }
    struct Case {
        F function;
        float t, value;
    };
    // The values come from the closed forms: cubic ease out at 0.5 is 1 - 0.5^3 = 0.875, and
    // quintic in-out at 0.25 is 16 * 0.25^5 = 0.015625. BackEaseIn is negative here, about -0.088,
    // because it pulls back before it moves forward.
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
    // Goes past CameraTest::SetUp, which would switch to the test fixtures, so the preset is
    // loaded from the real assets. No path is changed, so the empty TearDown has nothing to
    // restore, and anything added to CameraTest::TearDown will not run here.
    void SetUp() override { PlayerFixture::SetUp(); }
    void TearDown() override {}
};

TEST_F(HeadBobTest, WalkingBobsTheViewOncePerStepAndStandingStillCalmsIt) {
    Rig("{}", "prefabs/player/CameraPhysicsPreset");
    ASSERT_NE(physicsHandler->Preset(), nullptr);
    int steps = 0;
    // Holds a pointer to the counter, so a copy of the listener still counts into the same
    // variable.
    struct Count {
        int* n;
        void operator()() const { ++*n; }
    };
    player->MoveCycleEnded.AddListener(Count{&steps});
    player->MoveInput.Set({0, 1});
    Seconds(2);  // up to speed
    // Drops the steps taken while getting up to speed, so that only the measured 240 frames count.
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
        // A peak is the first falling sample after a rising one. Slope keeps the last change that
        // was not zero, so a flat top does not hide the peak: +0.002, 0, -0.001 counts once. The
        // initial slope of 0 makes the product 0, so the first sample cannot count.
        if (now * slope < 0 && now < 0) ++turns;  // a peak
        if (now != 0) slope = now;
        previous = y;
    }
    EXPECT_EQ(physicsHandler->CurrentState(), &physicsHandler->Preset()->WalkState);
    // The 240 frames are 4 s, which is 10 m or about 8.3 steps, so a count of 8 or 9 passes.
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
