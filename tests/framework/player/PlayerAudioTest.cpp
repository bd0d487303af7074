// The player's sounds from its state, on the surface yard (a wood crate and a stone block to stand
// on), and the screen effects of aiming, the item wheel and death.
#include <gtest/gtest.h>

#include <string>

#include "PlayerTestSupport.h"
#include "framework/actor/GameManager.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/player/PlayerAudio.h"
#include "framework/player/PostProcessingManager.h"
#include "framework/world/PoolingManager.h"
#include "framework/world/SurfaceManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"

namespace {

using namespace player_test;
using Varnholt::PlayerAudio;
using Varnholt::PostProcessingManager;
using Varnholt::ShakeManager;
using Varnholt::Surfaces::SurfaceEffects;
using Varnholt::Surfaces::SurfaceManager;

// Twenty steps a second: coarse, but the waits in these tests are chosen with room for it, such as
// 1.1 seconds to pass a gap of 1.
constexpr float kDt = 0.05f;

// Sends state changes and messages to a bare player and observes the sounds in two places: cries,
// ringing and breathing on the player's own AudioSource through Played, footsteps and landing
// thuds in the surface effect pools through InUse.
class PlayerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be set before the scene is loaded, since the scene and the clips are
        // looked up under it.
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/world");
        AssetDatabase::Clear();
        engine.AddSystem(audio);
        ASSERT_TRUE(scenes.LoadNow("SurfaceYard"));
        GameObject* root = GameObject::Create("Player");
        root->transform().SetPosition(Vector3(-3, 1, 10));  // on the wood crate
        player = root->AddComponent<Player>();
        source = root->AddComponent<AudioSource>();
        sounds = root->AddComponent<PlayerAudio>();
        // The four vitals sounds share one clip, so Played tells that something sounded but not
        // which sound it was. Each test must rule out the others by its order of events.
        const std::string clip = R"({"m_Clips": ["audio/cry.wav"]})";
        // The four footstep volumes differ, so the volume of a step shows which stance or pace was
        // chosen.
        Author(*sounds, R"({"m_PlayerFootsteps": {"RaycastDistance": 0.5, "FallImpactThreeshold": 6,
            "WalkVolume": 0.5, "CrouchVolume": 0.2, "ProneVolume": 0.1, "RunVolume": 0.9},
            "m_PlayerVitalsAudio": {"TimeBetweenScreams": 1, "EarRingVolumeDecrease": 0.8,
            "EarRingVolumeGainSpeed": 0.5, "BreathingHeavyDuration": 3, "HurtAudio": )" + clip +
            R"(, "FallDamageAudio": )" + clip + R"(, "EarRingingAudio": )" + clip +
            R"(, "BreathingHeavyAudio": )" + clip + "}}");
        ASSERT_TRUE(SetRef(*sounds, "m_AudioSource", source));
        // No movement component is added here to decide on these activities, so the tryers simply
        // agree.
        for (Varnholt::Activity* state : {&player->Run, &player->Crouch, &player->Prone}) {
            state->SetStartTryer([] { return true; });
            state->SetStopTryer([] { return true; });
        }
        // The first step starts the components; the sync then gives physics the current positions,
        // which the downward ray for the surface depends on.
        engine.Step(kDt);
        Physics::SyncTransforms();
    }
    void TearDown() override {
        // The listener's volume is global and the explosion test lowers it, so it is put back for
        // the tests that follow.
        AudioListener::SetVolume(1);
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
    }
    // Whether a sound started since the last call.
    bool Played() {
        // Stopping the source is what makes the next call report new sounds only. Call it soon
        // after the event, because a clip that has run to its end also reads as not playing.
        const bool playing = source->isPlaying();
        source->Stop();
        return playing;
    }
    // The result is the number of effects in use at this moment, not the number started since the
    // last call. An unknown surface fails the test and returns -1, which matches no expected
    // count.
    int InUse(const std::string& surface, SurfaceEffects effect) {
        auto* pools = Varnholt::Pooling::PoolingManager::Instance();
        for (const auto& loaded : SurfaceManager::Instance()->surfaces())
            if (loaded->name() == surface) return pools->FindPool(loaded->poolId(effect))->inUseCount();
        ADD_FAILURE() << "no surface " << surface;
        return -1;
    }
    void Seconds(float seconds) { engine.StepSeconds(seconds, kDt); }

    // The engine is declared first, so it is destroyed last, after the physics and scene objects
    // that were built on it.
    platform::Engine engine;
    // The null device lets sources play and report their state without sound hardware.
    platform::AudioSystem audio{platform::AudioSystem::Options{platform::AudioSystem::Device::Null}};
    platform::PhysicsWorld physics{engine};
    platform::SceneManager scenes{engine};
    Player* player = nullptr;
    AudioSource* source = nullptr;
    PlayerAudio* sounds = nullptr;
};

TEST_F(PlayerAudioTest, AStepSoundsByPaceAndStance) {
    struct Case {
        const char* name;
        Vector3 velocity;
        bool run, crouch, prone;
        // Empty means that no footstep is expected, and the volume is then ignored.
        std::optional<SurfaceEffects> effect;
        float volume;
    };
    // The standing case still drifts at about 0.28 units a second, which must not count as
    // walking. The last case mixes both rules: running picks the hard footstep, while crouching
    // sets the volume to 0.2 instead of 0.9.
    const Case cases[] = {
        {"standing", Vector3(0.2f, 0, 0.2f), false, false, false, std::nullopt, 0},
        {"walking", Vector3(0, 0, 2.5f), false, false, false, SurfaceEffects::SoftFootstep, 0.5f},
        {"running", Vector3(0, 0, 4.5f), true, false, false, SurfaceEffects::HardFootstep, 0.9f},
        {"crouched", Vector3(0, 0, 1.2f), false, true, false, SurfaceEffects::SoftFootstep, 0.2f},
        {"prone", Vector3(0, 0, 0.6f), false, false, true, SurfaceEffects::SoftFootstep, 0.1f},
        {"running crouched", Vector3(0, 0, 2), true, true, false, SurfaceEffects::HardFootstep, 0.2f},
    };
    for (const Case& c : cases) {
        player->Velocity.Set(c.velocity);
        // Each activity is forced on or off in each case, so nothing carries over from the case
        // before.
        c.run ? player->Run.ForceStart() : player->Run.ForceStop();
        c.crouch ? player->Crouch.ForceStart() : player->Crouch.ForceStop();
        c.prone ? player->Prone.ForceStart() : player->Prone.ForceStop();
        const auto step = sounds->ChooseFootstep();
        // This must be an assertion that ends the test, because the lines below read both
        // optionals once a step is present.
        ASSERT_EQ(step.has_value(), c.effect.has_value()) << c.name;
        if (!step) continue;
        EXPECT_EQ(step->effect, *c.effect) << c.name;
        EXPECT_FLOAT_EQ(step->volume, c.volume) << c.name;
    }
}

TEST_F(PlayerAudioTest, AStepIsHeardOnTheSurfaceUnderfoot) {
    player->Velocity.Set(Vector3(0, 0, 2.5f));
    player->MoveCycleEnded.Send();
    EXPECT_EQ(InUse("Wood", SurfaceEffects::SoftFootstep), 1);
    player->transform().SetPosition(Vector3(-1, 1, 10));  // the stone block
    // The velocity is still 2.5 from above, so the running state alone turns the soft step into a
    // hard one.
    player->Run.ForceStart();
    player->MoveCycleEnded.Send();
    EXPECT_EQ(InUse("Stone", SurfaceEffects::HardFootstep), 1);
    player->transform().SetPosition(Vector3(-1, 5, 10));  // in the air: out of the ray's reach
    player->MoveCycleEnded.Send();
    // Still 1 from the step before: the ray reaches 0.5 down, far too little from this height, so
    // no new effect is taken from the pool.
    EXPECT_EQ(InUse("Stone", SurfaceEffects::HardFootstep), 1);
}

TEST_F(PlayerAudioTest, HardLandingsThudAndHurtOnlyWhenTheyCostHealth) {
    player->FallImpact.Send(5.9f);
    EXPECT_EQ(InUse("Wood", SurfaceEffects::FallImpact), 0) << "below the threshold";
    player->FallImpact.Send(-8);
    EXPECT_EQ(InUse("Wood", SurfaceEffects::FallImpact), 1) << "the speed counts, whatever its sign";
    EXPECT_FALSE(Played()) << "no damage taken";
    Seconds(1.1f);  // no scream in the way of the next check
    player->Health.Set(80);
    // Losing health has just started a scream of its own. Without this stop, Played would report
    // that scream and not the sound of the landing.
    source->Stop();
    player->FallImpact.Send(8);
    EXPECT_TRUE(Played()) << "the landing cost health";
}

TEST_F(PlayerAudioTest, OneScreamPerGapBetweenHits) {
    // Lets the one second gap run out first, so the first hit is free to scream.
    Seconds(1);
    player->Health.Set(90);
    EXPECT_TRUE(Played());
    Seconds(0.5f);
    player->Health.Set(80);
    EXPECT_FALSE(Played()) << "within TimeBetweenScreams";
    player->Health.Set(85);
    EXPECT_FALSE(Played()) << "healing is not a hurt";
    // 1.1 seconds after the first scream but only 0.6 after the silent hit. The next scream is
    // heard, so a suppressed hit does not start the gap again.
    Seconds(0.6f);
    player->Health.Set(70);
    EXPECT_TRUE(Played());
}

TEST_F(PlayerAudioTest, HeavyBreathingOnlyWhenStaminaRunsOutAndTheGapHasPassed) {
    player->Stamina.Set(0);
    EXPECT_TRUE(Played()) << "the first time, even early in the game";
    // Forces a notification from 0 to 0, which a plain Set of the same value may not give, to show
    // that only a drop to 0 counts.
    player->Stamina.SetAndForceUpdate(0);
    EXPECT_FALSE(Played()) << "staying at 0";
    Seconds(1);
    // Stamina has to rise before it can run out again; setting 0 twice would test nothing about
    // the gap.
    player->Stamina.Set(10);
    player->Stamina.Set(0);
    EXPECT_FALSE(Played()) << "within BreathingHeavyDuration";
    // 3.1 seconds since the first breath, past the duration of 3.
    Seconds(2.1f);
    player->Stamina.Set(10);
    EXPECT_FALSE(Played()) << "rising";
    player->Stamina.Set(0);
    EXPECT_TRUE(Played());
}

TEST_F(PlayerAudioTest, AnExplosionRingsTheEarsAndMufflesTheGameForAWhile) {
    // The blast is at the player's own position, so the full decrease applies: 1 - 0.8 = 0.2.
    ShakeManager::ShakeEvent.Send({Vector3(-3, 1, 10), 10, 1, ShakeManager::ShakeType::Explosion});
    EXPECT_NEAR(AudioListener::volume(), 0.2f, 1e-5f);
    EXPECT_TRUE(Played());
    // The volume regains 1.5 x 0.5 = 0.75 and stands at 0.95. The next 0.15 seconds would add
    // 0.075 and reach 1.025, so the last gain has to be cut off at 1.
    Seconds(1.5f);
    EXPECT_NEAR(AudioListener::volume(), 0.95f, 1e-4f);
    Seconds(0.15f);
    EXPECT_EQ(AudioListener::volume(), 1) << "0.8 back at 0.5 per second, landing on 1 exactly";

    // Twenty units away with a radius of 10, so nothing is taken from the volume.
    ShakeManager::ShakeEvent.Send({Vector3(-3, 1, 30), 10, 1, ShakeManager::ShakeType::Explosion});
    EXPECT_EQ(AudioListener::volume(), 1) << "outside its radius";
    EXPECT_TRUE(Played()) << "the ringing still plays, at volume 0";

    // Lowers the volume once more so that the player is destroyed in the middle of the recovery,
    // when nothing would be left to raise it again.
    ShakeManager::ShakeEvent.Send({Vector3(-3, 1, 10), 10, 1, ShakeManager::ShakeType::Explosion});
    engine.Destroy(&player->gameObject());
    engine.Step(kDt);
    EXPECT_EQ(AudioListener::volume(), 1) << "a player that goes leaves the game's sound as it was";
}

// Checks the blur and saturation that PostProcessingManager derives from aiming, the item wheel
// and death. A test creates the manager itself through Manager, after SetUp has registered the
// current player, so that each can author its own fields.
class ScreenEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/world");
        AssetDatabase::Clear();
        GameObject::Create("Framework")->AddComponent<Varnholt::GameManager>();
        GameObject* root = GameObject::Create("Player");
        player = root->AddComponent<Player>();
        player->Aim.SetStartTryer([] { return true; });
        player->Aim.SetStopTryer([] { return true; });
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        item = root->AddComponent<Varnholt::Equipment::EquipmentItem>();
        Varnholt::GameManager::Instance()->CurrentPlayer = player;
    }
    PostProcessingManager* Manager(const std::string& fields = "{}") {
        auto* manager = GameObject::Create("Effects")->AddComponent<PostProcessingManager>();
        Author(*manager, fields);
        // Both volumes point to one camera, so the blur for aiming and the blur for the item wheel
        // meet on the same switch and can get in each other's way.
        SetRef(*manager, "m_MainPPVolume", camera);
        SetRef(*manager, "m_WorldPPVolume", camera);
        engine.Step(kDt);
        return manager;
    }
    void TearDown() override {
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
    }
    void Hold(bool aimBlur) {
        const std::string info = aimBlur ? "equipment/AimBlur.json" : "equipment/NoAimBlur.json";
        Author(*item, R"({"m_GeneralInfo": {"EquipmentInfo": ")" + info + R"("}})");
        // The item is the same object on each call and only its info changes, so the update is
        // forced; a plain Set would see no change of value.
        player->ActiveEquipmentItem.SetAndForceUpdate(item);
    }

    platform::Engine engine;
    Player* player = nullptr;
    Camera* camera = nullptr;
    Varnholt::Equipment::EquipmentItem* item = nullptr;
};

TEST_F(ScreenEffectsTest, AimingBlursOnlyWithAnItemThatAsksAndReleasingAlwaysClears) {
    Manager();
    Hold(false);
    player->Aim.TryStart();
    EXPECT_FALSE(camera->blur);
    player->Aim.TryStop();
    Hold(true);
    player->Aim.TryStart();
    EXPECT_TRUE(camera->blur);
    player->Aim.TryStop();
    EXPECT_FALSE(camera->blur);
}

TEST_F(ScreenEffectsTest, TheItemWheelBlursTheWorldUnlessSwitchedOff) {
    PostProcessingManager* manager = Manager();
    manager->OnItemWheel(true);
    EXPECT_TRUE(camera->blur);
    Hold(true);
    // A full aim with a blurring item while the wheel is open: releasing it would normally clear
    // the blur.
    player->Aim.TryStart();
    player->Aim.TryStop();
    EXPECT_TRUE(camera->blur) << "the wheel still holds the blur on the shared camera";
    manager->OnItemWheel(false);
    EXPECT_FALSE(camera->blur);
    // The first manager is gone, and a frame has passed, before the second is made, so it cannot
    // touch the camera during the last check.
    engine.Destroy(&manager->gameObject());
    engine.Step(kDt);
    PostProcessingManager* off = Manager(R"({"m_EnableItemWheelDOF": false})");
    off->OnItemWheel(true);
    EXPECT_FALSE(camera->blur);
}

TEST_F(ScreenEffectsTest, DeathDrainsTheColourAndARespawnBringsItBack) {
    PostProcessingManager* manager = Manager(R"({"m_DeathAnimSpeed": 1})");
    player->Death.Send();
    engine.Step(0.1f);
    for (int frame = 0; frame < 3; ++frame) {
        // Grey lies at -100, so adding 100 gives the distance still to go. At speed 1 a 0.1 second
        // frame covers a tenth of it: from 100 to 90, then to 81, which is a saturation of -19.
        const float left = manager->saturation() + 100;
        engine.Step(0.1f);
        EXPECT_NEAR(manager->saturation() + 100, left * 0.9f, 1e-3f) << "a tenth of the way left per 0.1 s";
    }
    engine.StepSeconds(10, kDt);
    // Each step takes a share of what is left, so the value approaches -100 without a fixed end;
    // the check therefore asks for nearly grey.
    EXPECT_LT(manager->saturation(), -99) << "nearly grey";
    player->Respawn.Send();
    EXPECT_LT(manager->saturation(), -99) << "until the next frame";
    engine.Step(kDt);
    // Unlike the slow drain, the return is complete in a single frame.
    EXPECT_EQ(manager->saturation(), 0);
    EXPECT_FALSE(manager->playerDead());
}

}  // namespace
