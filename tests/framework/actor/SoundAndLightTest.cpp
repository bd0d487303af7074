/*
 * Exercises clip selection and playback, volume fades, a fading light effect and small helpers for
 * vectors, transforms, colours and curves. Sound tests play silent clips and read back the index
 * the player stored, so nothing has to be heard. Fades advance only while the engine steps, so
 * those tests pass simulated time in 0.05 s steps and allow an error of about one step. Random
 * choices draw on a shared generator, which is seeded where the outcome depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "framework/actor/AudioUtils.h"
#include "framework/actor/ColorUtils.h"
#include "framework/actor/Curve.h"
#include "framework/actor/Extensions.h"
#include "framework/actor/ItemSelection.h"
#include "framework/actor/LightEffect.h"
#include "framework/actor/SoundPlayer.h"
#include "framework/actor/Vector3Utils.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"

namespace {

using platform::Vector3;
using Varnholt::ItemSelection;

// The samples are all zero, so clips are told apart by name alone.
std::shared_ptr<platform::AudioClip> Clip(const std::string& name) {
    return platform::AudioClip::FromSamples(name, std::vector<int16_t>(100, 0), 1, 22050);
}

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Random::Shared().Seed(11); }
    void Clips(std::initializer_list<const char*> names) {
        for (const char* name : names) sounds.m_Clips.emplace_back(Clip(name));
    }
    // Play stores the index of its choice in m_LastClipPlayed, which is read back here. The list
    // must not be empty: the index would stay at -1 and reach outside it.
    std::string Played(ItemSelection::Method method) {
        sounds.Play(method, source, 1);
        return sounds.m_Clips[sounds.m_LastClipPlayed]->name();
    }
    platform::Engine engine;
    // Initialised after the engine because members are built in declaration order, and creating an
    // object needs a running engine.
    platform::AudioSource* source =
        platform::GameObject::Create("Speaker")->AddComponent<platform::AudioSource>();
    Varnholt::SoundPlayer sounds;
};

TEST_F(SoundPlayerTest, RandomExcludeLastAlternatesBetweenTwoAndRepeatsOne) {
    Clips({"a", "b"});
    std::string previous = Played(ItemSelection::Method::RandomExcludeLast);
    for (int i = 0; i < 6; ++i) {
        const std::string next = Played(ItemSelection::Method::RandomExcludeLast);
        // With two clips, leaving out the last one leaves exactly one choice, so the result must
        // alternate whatever the random numbers are.
        EXPECT_NE(next, previous);
        previous = next;
    }
    // With a single clip, leaving out the last one would leave nothing, so the clip is repeated
    // instead.
    Varnholt::SoundPlayer single;
    single.m_Clips.emplace_back(Clip("only"));
    for (int i = 0; i < 3; ++i) {
        single.Play(source, 1);
        EXPECT_EQ(single.m_Clips[single.m_LastClipPlayed]->name(), "only");
    }
}

TEST_F(SoundPlayerTest, SequencePlaysInOrderFromTheStart) {
    Clips({"a", "b", "c"});
    sounds.m_LastClipPlayed = -1;
    // -1 is brought into range as the last clip, so the sequence starts at the first.
    for (const char* expected : {"a", "b", "c", "a"})
        EXPECT_EQ(Played(ItemSelection::Method::Sequence), expected);
}

TEST_F(SoundPlayerTest, PitchAndVolumeComeFromTheirRangesAndAnEmptyListPlaysNothing) {
    Clips({"a"});
    for (int i = 0; i < 20; ++i) {
        sounds.Play(source, 1);
        EXPECT_GE(source->pitch, 0.9f);
        EXPECT_LE(source->pitch, 1.1f);
        const float volume = sounds.GetVolume();
        EXPECT_GE(volume, 0.5f);
        EXPECT_LE(volume, 0.75f);
    }
    Varnholt::SoundPlayer empty;
    // Serves as a marker: playing a clip writes a random pitch to the source, so an exact 1
    // afterwards shows that it was not touched.
    source->pitch = 1;
    empty.Play(source, 1);
    // A null source is accepted together with an empty list.
    empty.Play(nullptr, 1);
    empty.PlayAtPosition(ItemSelection::Method::Random, Vector3(0), 1);
    empty.Play2D(ItemSelection::Method::Random, 1);
    EXPECT_EQ(source->pitch, 1) << "nothing touched";
    EXPECT_EQ(empty.m_LastClipPlayed, -1);
}

TEST(ItemSelectionTest, SelectsWithinTheListAndNothingFromAnEmptyOne) {
    platform::Random::Shared().Seed(5);
    std::vector<int> none;
    int last = 0;
    EXPECT_EQ(ItemSelection::Select(none, last, ItemSelection::Method::Random), nullptr);
    std::vector<int> list{10, 20, 30};
    for (int i = 0; i < 30; ++i) {
        const int* chosen = ItemSelection::Select(list, last, ItemSelection::Method::Random);
        ASSERT_NE(chosen, nullptr);
        // Select also writes the chosen index back through its second argument, so value and index
        // must agree.
        EXPECT_EQ(*chosen, list[last]);
    }
}

TEST(AudioUtilsTest, FadesAVolumeAndStopsTheSourceAtSilence) {
    platform::Engine engine;
    auto* utils = platform::GameObject::Create("Audio")->AddComponent<Varnholt::AudioUtils>();
    platform::AudioSource* source =
        utils->CreateAudioSource("Loop", utils->transform(), {0, 1, 0}, false, 1, 2);
    EXPECT_EQ(source->gameObject().transform().parent(), &utils->transform());
    EXPECT_EQ(source->spatialBlend, 1);
    EXPECT_EQ(source->minDistance, 2);
    utils->LerpVolumeOverTime(source, 0, 2);
    engine.StepSeconds(0.25f, 0.05f);
    // The last argument is a rate per second: 0.25 s at 2 takes the volume from 1 to 0.5. One step
    // of 0.05 s changes it by 0.1, hence the tolerance.
    EXPECT_NEAR(source->volume, 0.5f, 0.11f);
    utils->LerpVolumeOverTime(source, 1, 2);  // replaces the running fade
    engine.StepSeconds(0.5f, 0.05f);
    // Going from about 0.5 to 1 at 2 per second needs 0.25 s, so 0.5 s is ample. A first fade
    // still running would pull the volume back down.
    EXPECT_NEAR(source->volume, 1, 0.011f);
    utils->LerpVolumeOverTime(source, 0, 4);
    engine.StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(source->volume, 0);
    EXPECT_FALSE(source->isPlaying());
}

class LightEffectTest : public ::testing::Test {
protected:
    void Make() {
        // The alias declared further down is usable here because member function bodies are
        // compiled as if they followed the whole class.
        GameObject* object = platform::GameObject::Create("Flash");
        light = platform::GameObject::Create("Bulb", object)->AddComponent<platform::Light>();
        // Added after the bulb, so the light already exists beneath the object when the effect
        // looks for it and switches it off.
        effect = object->AddComponent<Varnholt::LightEffect>();
        actor_test::SetField(*effect, "m_Intensity", 2.f);
        actor_test::SetField(*effect, "m_FadeOutTime", 0.5f);
        // Lets the effect go through its first frame before a test plays it.
        engine.Step(0.05f);
    }
    using GameObject = platform::GameObject;
    platform::Engine engine;
    platform::Light* light = nullptr;
    Varnholt::LightEffect* effect = nullptr;
};

TEST_F(LightEffectTest, PlaysAtFullWeightWithoutFadeAndDimsOutOverTheFadeTime) {
    Make();
    EXPECT_FALSE(light->enabled()) << "switched off at creation";
    effect->Play(false);
    engine.Step(0.05f);
    EXPECT_TRUE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity, 2) << "full weight in the first frame";
    effect->Stop(true);
    engine.StepSeconds(0.25f, 0.05f);
    // Half of the 0.5 s fade has passed, so the weight is about 0.5 and the intensity 2 * 0.5 = 1.
    // One step accounts for 0.2 of it.
    EXPECT_NEAR(light->intensity, 1, 0.21f);
    EXPECT_TRUE(light->enabled());
    // Brings the fade to 0.6 s in total, past its 0.5 s, with room for a step of delay.
    engine.StepSeconds(0.35f, 0.05f);
    EXPECT_FALSE(light->enabled()) << "off once faded";
    EXPECT_EQ(light->intensity, 0);
}

TEST(UtilitiesTest, VectorsTransformsColoursAndCurves) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 safe = Varnholt::Vector3Utils::GetNaNSafeVector3({nan, inf, 2});
    EXPECT_EQ(safe.x, 0);
    // Only NaN is replaced by zero; infinity passes through, so the result is not necessarily
    // finite.
    EXPECT_EQ(safe.y, inf);
    EXPECT_EQ(safe.z, 2);

    platform::Engine engine;
    platform::GameObject* root = platform::GameObject::Create("Root");
    platform::GameObject* a = platform::GameObject::Create("A", root);
    platform::GameObject::Create("Target", a);
    // Created after the deeper object of the same name, so a search that went down the first
    // branch at once would return the wrong one.
    platform::GameObject* direct = platform::GameObject::Create("Target", root);
    EXPECT_EQ(Varnholt::Extensions::FindDeepChild(root->transform(), "Target"), &direct->transform())
        << "a direct child before a deeper one";
    EXPECT_EQ(Varnholt::Extensions::FindDeepChild(root->transform(), "Nobody"), nullptr);
    a->transform().SetLocalPosition({1, 2, 3});
    a->transform().SetLocalScale(Vector3(2));
    // With true passed, the transform also ends up without a parent, besides having its local
    // values reset.
    Varnholt::Extensions::ResetLocal(a->transform(), true);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().localPosition(), Vector3(0));
    EXPECT_EQ(a->transform().localScale(), Vector3(1));
    // A yaw of 90 degrees turns the local z axis onto world x, which gives the expected x of 1.
    root->transform().SetEulerAngles({0, 90, 0});
    const Vector3 world = Varnholt::Vector3Utils::LocalToWorld({0, 0, 1}, root->transform());
    EXPECT_NEAR(world.x, 1, 1e-5f);

    // Each channel takes two digits, so 10 becomes 0A, and the alpha of 7 is left out.
    EXPECT_EQ(Varnholt::ColorUtils::ColorToHex({255, 10, 0, 7}), "#FF0A00");

    // Arguments are start time, start value, end time and end value: the curve falls from 1 to 0
    // between times 0 and 1.
    const Varnholt::Curve decay = Varnholt::Curve::EaseInOut(0, 1, 1, 0);
    EXPECT_EQ(decay.Evaluate(0), 1);
    EXPECT_EQ(decay.Evaluate(1), 0);
    EXPECT_NEAR(decay.Evaluate(0.5f), 0.5f, 1e-6f);
    // The ease is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, so the falling curve
    // stands at 0.84375, where a straight line would give 0.75.
    EXPECT_NEAR(decay.Evaluate(0.25f), 1 - (3 * 0.0625f - 2 * 0.015625f), 1e-6f) << "smooth at both ends";
    EXPECT_EQ(decay.Evaluate(-1), 1) << "flat beyond the ends";
    EXPECT_FLOAT_EQ(Varnholt::Curve::Linear(0, 1, 1, 1).Evaluate(0.7f), 1);
}

}  // namespace
