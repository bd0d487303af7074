/*
 * Checks playback, pausing, volume, distance and voice handling of audio sources by measuring the
 * sound an AudioSystem on the null device mixes, so no sound card is needed. Sound advances with
 * the engine: a test starts a tone, steps frames through Listen or Loudness, then compares the
 * peak, the play position or the number of busy voices. Since mixed sound has to settle after a
 * change, most expectations are ratios or carry a tolerance. Pause and volume of the listener are
 * static state shared by the whole process, and the fixture resets them before and after a test.
 * The last two groups do without the fixture: one runs sources with no AudioSystem at all, the
 * other asks for a real device.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Length of one engine step in seconds, 0.02. Times in the tests are best kept well above it,
// because sound and gains only move on when a frame is stepped.
constexpr float kFrame = 1.f / 50;
// A peak below this counts as silence. It is not zero, so the tail of a fade does not fail a test.
constexpr float kSilence = 1e-3f;

// Builds a 440 Hz sine, with the same value written once per channel for each frame, so the
// samples are interleaved. Tone(0.5f) gives 11025 frames that peak near 16383. Keep the amplitude
// within 0..1: beyond that the rounded value no longer fits 16 bits.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude = 0.5f, int channels = 1) {
    constexpr int kRate = 22050;
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * 440.0 * i / kRate;
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(phase))));
    }
    return AudioClip::FromSamples("tone", std::move(samples), channels, kRate);
}

// Settings go to a folder of the test's own; the listener state is global, so every test starts clean.
class AudioTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's settings. The path is set before the reloads, so that these look in the new, empty
    // folder and not in the one used before. The members are already built when this body runs, so
    // the engine can take the audio system and create the camera.
    AudioTest() {
        dataDir = fs::temp_directory_path() / ("hm-audio-" + std::to_string(getpid()));
        fs::create_directories(dataDir);
        Paths::SetPersistentDataPath(dataDir);
        Preferences::Reload();
        AudioSettings::Reload();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        engine.AddSystem(audio);
        listener = GameObject::Create("camera")->AddComponent<AudioListener>();
    }
    // Runs before the members are destroyed, so the globals are reset while the engine and the
    // audio system still exist. The reloads come after the path is cleared, or the next test in
    // the process could start with volumes from this one.
    ~AudioTest() override {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        std::error_code ignored;
        // The overload with an error code does not throw when the removal fails; an exception
        // leaving a destructor would end the whole test run.
        fs::remove_all(dataDir, ignored);
        Paths::SetPersistentDataPath({});
        Preferences::Reload();
        AudioSettings::Reload();
    }

    AudioSource* Source(const std::shared_ptr<AudioClip>& clip, const std::string& name = "source") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    // Mixes `seconds` of frames and returns the loudest sample of the mix (left, right).
    Vector2 Listen(float seconds) {
        // Throws away the peak gathered so far, so that the result covers only the frames stepped
        // below.
        audio.TakeRenderedPeak();
        engine.StepSeconds(seconds, kFrame);
        return audio.TakeRenderedPeak();
    }
    // The loudest sample after one frame of settling: a stop or a change of gain fades in a few
    // milliseconds rather than clicking.
    float Loudness(float seconds = 0.1f) {
        // The settling frame counts towards `seconds`: Loudness(0.3f) moves playback on by 0.3 s
        // and measures the last 0.28 s. Tests rely on that when they check time() afterwards.
        // `seconds` must be longer than one frame, or nothing is left to measure.
        engine.Step(kFrame);
        const Vector2 peak = Listen(seconds - kFrame);
        return std::max(peak.x, peak.y);
    }

    fs::path dataDir;
    // Declared before the engine, which is given a reference to it: members are destroyed in
    // reverse order, so the engine goes first and the audio system is still there during its
    // teardown.
    AudioSystem audio{AudioSystem::Options{.device = AudioSystem::Device::Null}};
    Engine engine;
    AudioListener* listener = nullptr;
};

TEST_F(AudioTest, NullDeviceIsReady) {
    EXPECT_TRUE(audio.ready());
    EXPECT_TRUE(audio.isNullDevice());
    EXPECT_EQ(AudioSystem::current(), &audio);
}

TEST_F(AudioTest, PlaysTheClipOnceAndThenStops) {
    AudioSource* source = Source(Tone(0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Loudness(0.3f), 0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 0.03f);
    // 0.3 s have been played already, so this takes the total to 0.6 s, past the end of the 0.5 s
    // clip.
    Listen(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Loudness(), kSilence);
    EXPECT_EQ(audio.busyVoices(), 0) << "a finished clip gives its voice back";
}

TEST_F(AudioTest, LoopingClipPlaysUntilStopped) {
    AudioSource* source = Source(Tone(0.2f));
    source->loop = true;
    source->Play();
    // One second is five passes through the 0.2 s clip, so a source that ignored `loop` would have
    // ended long before.
    Listen(1.f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Loudness(), 0.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Loudness(), kSilence);
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseGoesOnFromThere) {
    AudioSource* source = Source(Tone(1.f));
    source->Play();
    Listen(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    const float heldAt = source->time();
    // Half a second passes while paused. If the position still ran on, time() would be near 0.7
    // instead of the 0.2 it was held at.
    EXPECT_LT(Loudness(0.5f), kSilence);
    EXPECT_FLOAT_EQ(source->time(), heldAt);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Loudness(0.2f), 0.1f);
    EXPECT_NEAR(source->time(), heldAt + 0.2f, 0.03f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource* music = Source(Tone(2.f), "music");
    AudioSource* click = Source(Tone(2.f), "click");
    click->ignoreListenerPause = true;
    music->Play();
    Listen(0.1f);
    AudioListener::SetPause(true);
    const float musicAt = music->time();
    click->Play();
    AudioSource* late = Source(Tone(2.f), "late");
    late->Play();  // started during the pause: waits for the unpause
    EXPECT_GT(Loudness(0.3f), 0.1f) << "the source that ignores the pause is heard";
    EXPECT_FLOAT_EQ(music->time(), musicAt);
    EXPECT_EQ(late->time(), 0.f);
    EXPECT_NEAR(click->time(), 0.3f, 0.03f);
    EXPECT_TRUE(music->isPlaying()) << "held by the pause, not stopped";

    // The click has to go first, as its tone would hide whether the two held sources are really
    // silent.
    click->Stop();
    EXPECT_LT(Loudness(0.2f), kSilence);
    AudioListener::SetPause(false);
    Listen(0.2f);
    // Both go on from where they were held: the music from about 0.1 s to 0.3 s, the late source
    // from its very start to 0.2 s.
    EXPECT_NEAR(music->time(), musicAt + 0.2f, 0.03f);
    EXPECT_NEAR(late->time(), 0.2f, 0.03f);
}

// The source's own pause and the listener's pause are independent. Lifting the second must not
// lift the first, so the source is heard only after its own UnPause.
TEST_F(AudioTest, SourcePausedDuringTheListenerPauseStaysPausedAfterIt) {
    AudioSource* source = Source(Tone(2.f));
    source->Play();
    AudioListener::SetPause(true);
    source->Pause();
    AudioListener::SetPause(false);
    EXPECT_LT(Loudness(0.2f), kSilence);
    source->UnPause();
    EXPECT_GT(Loudness(0.2f), 0.1f);
}

struct VolumeCase {
    const char* name;
    // Peak after `adjust`, divided by the peak of the same source with all volumes at 1.
    float expectedRatio;
    std::function<void(AudioSource&)> adjust;
};

TEST_F(AudioTest, EveryVolumeScalesWhatIsHeard) {
    const std::vector<VolumeCase> cases = {
        {"source volume", 0.5f, [](AudioSource& s) { s.volume = 0.5f; }},
        {"listener volume", 0.25f, [](AudioSource&) { AudioListener::SetVolume(0.25f); }},
        {"master volume", 0.5f, [](AudioSource&) { AudioSettings::SetMasterVolume(0.5f); }},
        {"effects volume", 0.5f, [](AudioSource&) { AudioSettings::SetEffectsVolume(0.5f); }},
        {"music volume leaves effects alone", 1.f, [](AudioSource&) { AudioSettings::SetMusicVolume(0.2f); }},
        {"music volume on music", 0.2f,
         [](AudioSource& s) {
             // The group decides which setting applies: the earlier case sets the same 0.2 while
             // the source is in the effects group and expects no change.
             s.group = AudioGroup::Music;
             AudioSettings::SetMusicVolume(0.2f);
         }},
        {"mute", 0.f, [](AudioSource& s) { s.mute = true; }},
    };
    AudioSource* source = Source(Tone(1.f));
    // The reference takes 0.1 s and a case 0.14 s, so seven cases need about 1.08 s, more than the
    // clip lasts. Without the loop the last measurements could run into its end.
    source->loop = true;
    source->Play();
    const float reference = Loudness();
    ASSERT_GT(reference, 0.1f);
    for (const VolumeCase& c : cases) {
        c.adjust(*source);
        Listen(kFrame);  // the new gains apply at the end of a frame
        EXPECT_NEAR(Loudness() / reference, c.expectedRatio, 0.03f) << c.name;
        // All cases share one source and the static settings, so everything a case may have
        // touched goes back to full volume here. A new case that changes something else needs its
        // reset added. The frame stepped at the end brings the gains back before the next case
        // begins.
        source->volume = 1;
        source->mute = false;
        source->group = AudioGroup::Effects;
        AudioListener::SetVolume(1);
        AudioSettings::SetMasterVolume(1);
        AudioSettings::SetEffectsVolume(1);
        AudioSettings::SetMusicVolume(1);
        Listen(kFrame);
    }
}

TEST_F(AudioTest, VolumeSettingsAreKeptAsPreferences) {
    AudioSettings::SetMusicVolume(0.3f);
    AudioSettings::SetEffectsVolume(7.f);
    // The reloads make the checks below read what was stored, not values still held in memory.
    // Volumes are stored as whole percentages: 0.3 is expected back as the integer 30.
    AudioSettings::Reload();
    Preferences::Reload();
    EXPECT_FLOAT_EQ(AudioSettings::musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioSettings::effectsVolume(), 1.f) << "clamped to 0..1";
    EXPECT_FLOAT_EQ(AudioSettings::masterVolume(), 1.f) << "absent means full volume";
    EXPECT_EQ(Preferences::GetInt("MusicVolume"), 30);
}

struct DistanceCase {
    // 0 plays the source flat (2D), 1 fully placed in space (3D). Between them the two gains are
    // mixed: at 0.5 and 4 m with a minimum of 1 m, 0.5 * 1 + 0.5 * 0.25 = 0.625.
    float blend;
    float distance;
    float minDistance;
    float maxDistance;
    // Peak at `distance`, divided by the peak at half of minDistance, where there is no fading
    // yet. With minimum 2 and maximum 4, a source 8 m away is treated as if at 4 m, giving 2 / 4 =
    // 0.5.
    float expectedRatio;
};

TEST_F(AudioTest, ThreeDimensionalSourcesFadeWithDistance) {
    const std::vector<DistanceCase> cases = {
        {0.f, 20.f, 1.f, 500.f, 1.f},     // 2D: distance does not matter
        {1.f, 0.5f, 1.f, 500.f, 1.f},     // within the minimum distance
        {1.f, 4.f, 1.f, 500.f, 0.25f},    // min / distance
        {1.f, 8.f, 2.f, 4.f, 0.5f},       // no further fading beyond the maximum
        {0.5f, 4.f, 1.f, 500.f, 0.625f},  // half way between 2D and 3D
    };
    AudioSource* source = Source(Tone(1.f));
    source->loop = true;
    source->Play();
    for (const DistanceCase& c : cases) {
        source->spatialBlend = c.blend;
        source->minDistance = c.minDistance;
        source->maxDistance = c.maxDistance;
        // Straight ahead of the listener; the reference is as close as the minimum distance, so
        // that both reach the ears from the same side.
        source->transform().SetPosition({0, 0, c.minDistance * 0.5f});
        const float near = Loudness();
        source->transform().SetPosition({0, 0, c.distance});
        EXPECT_NEAR(Loudness() / near, c.expectedRatio, 0.03f)
            << "blend " << c.blend << " at " << c.distance << " m";
    }
}

TEST_F(AudioTest, ThreeDimensionalSourceOnTheRightIsLouderOnTheRight) {
    AudioSource* source = Source(Tone(1.f));
    source->loop = true;
    source->spatialBlend = 1;
    source->transform().SetPosition({3, 0, 0});
    source->Play();
    // One frame for the gains of the new position to settle, so that the peak measured next holds
    // none of the old balance. The same is done after the listener turns.
    Listen(kFrame);
    Vector2 peak = Listen(0.1f);
    EXPECT_GT(peak.y, peak.x * 2) << "right channel";

    // The listener turns to face it (yaw +90 turns forward to the right): now it is in front.
    listener->transform().SetEulerAngles({0, 90, 0});
    Listen(kFrame);
    peak = Listen(0.1f);
    EXPECT_NEAR(peak.x, peak.y, 0.02f);
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAndStopWithTheSource) {
    AudioSource* source = Source(Tone(2.f, 0.25f));
    source->Play();
    const float alone = Loudness();
    // The clip has played for 0.1 s, 44 whole periods of 440 Hz, so both tones run nearly in step
    // and their peaks add up to about double. The factor 1.5 leaves some margin.
    source->PlayOneShot(Tone(0.3f, 0.25f), 1.f);
    EXPECT_GT(Loudness(), alone * 1.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Loudness(), kSilence);

    // 0.5 amplitude at volume 0.5 gives 0.25, the amplitude of the clip measured in `alone`. The
    // clip itself was stopped above and must not start again with the one-shot.
    source->PlayOneShot(Tone(0.3f, 0.5f), 0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone counts as playing";
    EXPECT_NEAR(Loudness(0.1f) / alone, 1.f, 0.05f) << "half of a tone twice as loud";
    Listen(0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ClipAtAPointPlaysOnItsOwnVoice) {
    // No source is handed to the caller to stop, so the voice has to come back by itself: after
    // 0.4 s in total the 0.2 s clip is long over.
    AudioSource::PlayClipAtPoint(Tone(0.2f), {0, 0, 2});
    EXPECT_EQ(audio.busyVoices(), 1);
    EXPECT_GT(Loudness(0.1f), 0.05f);
    Listen(0.3f);
    EXPECT_EQ(audio.busyVoices(), 0);
}

TEST_F(AudioTest, NewestSoundsTakeOverWhenEveryVoiceIsBusy) {
    AudioSystem::Options options{.device = AudioSystem::Device::Null, .voices = 3};
    AudioSystem small(options);
    // The small system takes the place of the fixture's one before any source plays, so that the
    // voices are counted on the system in use.
    engine.RemoveSystem(audio);
    engine.AddSystem(small);
    AudioSource* music = Source(Tone(2.f));
    music->loop = true;
    music->Play();
    AudioSource* shooter = Source(Tone(1.f), "shooter");
    // Seven sounds would be too many, and even these six compete for three voices: the loop keeps
    // one, and the five one-shots share the other two, newer ones replacing older ones.
    for (int i = 0; i < 5; ++i) shooter->PlayOneShot(Tone(1.f), 1);
    EXPECT_EQ(small.busyVoices(), 3);
    EXPECT_TRUE(music->isPlaying()) << "the looping clip keeps its voice";
    Listen(kFrame);
    music->Stop();
    shooter->Stop();
    EXPECT_EQ(small.busyVoices(), 0);
}

TEST_F(AudioTest, DisablingOrDestroyingTheObjectStopsItsSounds) {
    AudioSource* source = Source(Tone(2.f));
    source->loop = true;
    source->Play();
    source->gameObject().SetActive(false);
    // Checked without stepping a frame: deactivating the object frees the voice at once.
    EXPECT_EQ(audio.busyVoices(), 0);
    source->playOnAwake = true;
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "plays on enable when asked";
    engine.Destroy(&source->gameObject());
    // Unlike deactivation, Destroy takes effect only at the end of a frame, so one has to pass
    // before the voices are counted.
    Listen(kFrame);
    EXPECT_EQ(audio.busyVoices(), 0);
    EXPECT_LT(Loudness(), kSilence);
}

TEST_F(AudioTest, SourceWithoutClipPlaysNothing) {
    AudioSource* source = Source(nullptr);
    source->Play();
    source->PlayOneShot(std::shared_ptr<AudioClip>{});
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.busyVoices(), 0);
}

// No AudioSystem is added to this engine, so the calls have nothing to play on. The point is that
// game code need not check for sound first: the calls must not crash, and isPlaying stays false.
TEST(AudioWithoutDevice, SourcesAcceptEveryCallAndStaySilent) {
    Engine engine;
    auto* source = GameObject::Create("source")->AddComponent<AudioSource>();
    source->clip = Tone(0.1f);
    source->Play();
    source->PlayOneShot(Tone(0.1f));
    source->Pause();
    source->UnPause();
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    EXPECT_FALSE(source->isPlaying());
    engine.Step(kFrame);
}

TEST(AudioDevice, WithoutASoundCardFallsBackToTheNullDeviceAndSaysSoOnce) {
    // Must exist before the first system is built, since the warning is expected while a system
    // looks for its device.
    LogCapture log;
    {
        // Default options ask for a real device. GTEST_SKIP leaves the test at once, so on a
        // machine with sound nothing below runs.
        AudioSystem first;
        if (!first.isNullDevice()) GTEST_SKIP() << "this machine has a sound device: " << first.deviceName();
        EXPECT_TRUE(first.ready());
    }
    AudioSystem second;
    EXPECT_TRUE(second.isNullDevice());
    // Once a process: earlier runs of this test in the same process (--gtest_repeat) said it already.
    EXPECT_LE(log.Count(Log::Level::Warning, "null device"), 1);
}

}  // namespace
