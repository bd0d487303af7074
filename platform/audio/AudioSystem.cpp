/*
 * Plays clips through OpenAL on a fixed pool of voices, or mixes them into memory when no sound
 * device opens. PlayVoice uploads a clip once, takes a voice and starts it; EndFrame then
 * refreshes the gain, pitch and direction of each busy voice and releases the finished ones.
 * Sources and voices refer to each other, and Release is where both links are cut. Without a
 * context the voice list stays empty, so the calls do nothing. Systems can be nested: the newest
 * is current, and destroying it brings back the one before.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

AudioSystem* currentSystem = nullptr;
constexpr int kMixChunkFrames = 1024;

// What Apply needs to place a voice; these defaults stand for voices that have no owner.
struct SpatialSettings {
    Vector3 position{0};
    float blend = 1;
    float minDistance = 1;
    float maxDistance = 500;
    float volume = 1;
    float pitch = 1;
    AudioGroup group = AudioGroup::Effects;
};

// Full volume within min, then min / distance, flat again beyond max (OpenAL's clamped inverse model).
float DistanceGain(float distance, float minDistance, float maxDistance) {
    // With a minimum of 0 the gain would be 0 at any distance above 0, hence the floor. For a
    // minimum of 2 and a maximum of 10, distance 4 gives 0.5 and distance 50 gives 0.2.
    const float near = std::max(minDistance, 0.01f);
    // A maximum below the minimum is raised to it, which leaves the gain at 1 everywhere.
    const float far = std::max(maxDistance, near);
    if (distance <= near) return 1;
    return near / std::min(distance, far);
}

// Must come before std::clamp, which returns NaN unchanged.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

#if defined(__linux__) && !defined(__ANDROID__)
// The parameters have to match ALSA's error handler type, as the library calls this through a
// pointer.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a paragraph to stderr when there is no sound card; OpenAL Soft loads the same library
// when it opens its ALSA backend, so the handler set here applies there too.
void QuietAlsa() {
    // The handle is deliberately not closed: unloading the library would lose the handler set in
    // it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaMessage);
}
#endif

// The sound libraries' own messages reach stderr before ours and say the same in their terms; our
// log tells the player what happens. A user who sets ALSOFT_LOGLEVEL wants theirs, and gets both.
// OpenAL Soft reads the variable once, at its first call.
void QuietSoundLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__) && !defined(__ANDROID__)
    QuietAlsa();
#endif
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

// The null device's rate is kept at 8000 Hz or more. The sound libraries are quieted before
// OpenDevice makes the first OpenAL call.
AudioSystem::AudioSystem(const Options& options) : nullFrequency_(std::max(options.nullFrequency, 8000)) {
    if (currentSystem != nullptr) Log::Warning("A second audio system takes over from the first");
    previous_ = currentSystem;
    currentSystem = this;
    QuietSoundLibraries();
    if (!OpenDevice(options)) return;
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_NONE);  // distance fading is ours, so that spatial blend can mix 2D and 3D
    alDopplerFactor(0);
    hasSourceRadius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    voices_.resize(static_cast<size_t>(std::max(options.voices, 1)));
    for (size_t i = 0; i < voices_.size(); ++i) {
        // Clears any earlier error, so that the check below concerns only this source.
        alGetError();
        alGenSources(1, &voices_[i].source);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("The sound device offers only {} voices", i);
            // Voice i got no source, so the pool ends with the i voices that did.
            voices_.resize(i);
            break;
        }
        // Positions are relative to the listener, because Apply already converts them to listener
        // space; OpenAL's own listener is never moved.
        alSourcei(voices_[i].source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
}

AudioSystem::~AudioSystem() {
    if (context_ != nullptr) {
        // Another system's context may be current, and the deletions below act on the current one.
        alcMakeContextCurrent(context_);
        for (Voice& voice : voices_) {
            // Releasing can destroy a clip, whose destructor may erase its entry from buffers_
            // through ForgetClip. This loop must therefore end before the one over buffers_
            // begins; deleting the sources first also leaves no buffer in use.
            if (voice.busy) Release(voice);
            alDeleteSources(1, &voice.source);
        }
        for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_ != nullptr) alcCloseDevice(device_);
    if (currentSystem == this) {
        currentSystem = previous_;
        // The earlier system may have failed to open a device and then has no context to restore.
        if (previous_ != nullptr && previous_->context_ != nullptr)
            alcMakeContextCurrent(previous_->context_);
    }
    if (Engine::exists()) Engine::current().RemoveSystem(*this);
}

AudioSystem* AudioSystem::current() {
    return currentSystem;
}

// Tries the default device if the options allow it and otherwise falls back to the null device.
// The result is false only when neither gives a context.
bool AudioSystem::OpenDevice(const Options& options) {
    if (options.device == Device::Automatic) {
        device_ = alcOpenDevice(nullptr);
        if (device_ != nullptr) {
            context_ = alcCreateContext(device_, nullptr);
            if (context_ != nullptr) {
                const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
                deviceName_ = name != nullptr ? name : "";
                Log::Info("Sound device: {}", deviceName_);
                return true;
            }
            // A device without a context is closed here, since the fallback stores its own device
            // in the same field.
            alcCloseDevice(device_);
            device_ = nullptr;
        }
        static bool told = false;
        if (!told) Log::Warning("No sound device could be opened; sound goes to the null device");
        told = true;
    }
    return OpenNullDevice(options);
}

bool AudioSystem::OpenNullDevice(const Options& options) {
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    // Both functions belong to an extension and are looked up by name. The render function is
    // checked now because RenderNull calls it without a test.
    if (openLoopback == nullptr || alcGetProcAddress(nullptr, "alcRenderSamplesSOFT") == nullptr) {
        Log::Error("OpenAL has no loopback device; there is no sound");
        return false;
    }
    device_ = openLoopback(nullptr);
    if (device_ == nullptr) {
        Log::Error("The null sound device could not be opened; there is no sound");
        return false;
    }
    // Pairs of name and value, ended by 0. Stereo and 16-bit must agree with mixBuffer_, which
    // RenderNull reads as interleaved left and right samples.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 nullFrequency_,
                                 ALC_MONO_SOURCES,
                                 std::max(options.voices, 1),
                                 ALC_STEREO_SOURCES,
                                 std::max(options.voices, 1),
                                 0};
    context_ = alcCreateContext(device_, attributes);
    if (context_ == nullptr) {
        Log::Error("The null sound device refused its format; there is no sound");
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    loopback_ = true;
    deviceName_ = "null";
    mixBuffer_.resize(kMixChunkFrames * 2);
    return true;
}

// ---- Voices ----------------------------------------------------------------------------------

int AudioSystem::FreeVoice() {
    // Takes the first idle voice, or else steals the one-shot that started first. Main voices are
    // never stolen: with a main voice of order 2 and one-shots of orders 5 and 9, the one of order
    // 5 is released. If all are main voices, the result is -1.
    int oldest = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& voice = voices_[i];
        if (!voice.busy) return static_cast<int>(i);
        if (!voice.main && (oldest < 0 || voice.startOrder < voices_[oldest].startOrder))
            oldest = static_cast<int>(i);
    }
    if (oldest >= 0) Release(voices_[oldest]);
    return oldest;
}

unsigned AudioSystem::BufferFor(const AudioClip& clip) {
    // Each clip is uploaded once and shared by all voices that play it.
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL wants the size in bytes: 1000 samples are 2000 bytes.
    alBufferData(buffer, format, clip.data().data(),
                 static_cast<ALsizei>(clip.data().size() * sizeof(int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("The sound device refused the clip '{}'", clip.name());
        // A refused clip is not remembered, so the next play tries the upload again. The 0
        // returned marks failure, as OpenAL never names a real buffer 0.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.id(), buffer);
    return buffer;
}

// Starts a clip on a free or stolen voice and returns the voice's index, or -1 if nothing was
// started. The buffer is obtained first, so a clip the device refuses does not cost another sound
// its voice.
int AudioSystem::PlayVoice(AudioSource* owner, const std::shared_ptr<AudioClip>& clip, bool main,
                           float volumeScale, const Vector3& fixedPosition) {
    if (context_ == nullptr || !clip) return -1;
    const ALuint buffer = BufferFor(*clip);
    if (buffer == 0) return -1;
    const int index = FreeVoice();
    if (index < 0) {
        static bool told = false;
        if (!told) Log::Warning("Every voice is playing a looping or main clip; a sound was dropped");
        told = true;
        return -1;
    }
    Voice& voice = voices_[index];
    voice.busy = true;
    voice.owner = owner;
    voice.clip = clip;
    // A voice without an owner is never main, which is what makes the owner accesses below valid.
    voice.main = main && owner != nullptr;
    voice.volumeScale = Finite(volumeScale, 1);
    voice.position = fixedPosition;
    voice.startOrder = ++startCounter_;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.source, AL_LOOPING, voice.main && owner->loop ? AL_TRUE : AL_FALSE);
    if (voice.main) owner->mainVoice_ = index;
    // Gain and direction are set before playing, so the sound does not start with the values of
    // the voice's previous use.
    Apply(voice, CurrentListener());
    alSourcePlay(voice.source);
    // A held voice is started and then paused because OpenAL ignores a pause on a source that has
    // not played. Resuming looks for the paused state, and EndFrame would release a stopped voice.
    if (Held(voice)) alSourcePause(voice.source);
    return index;
}

void AudioSystem::Release(Voice& voice) {
    alSourceStop(voice.source);
    // The buffer is detached before the clip is let go: if this was the last reference, the clip's
    // destructor has ForgetClip delete the buffer, and OpenAL refuses to delete one still
    // attached.
    alSourcei(voice.source, AL_BUFFER, 0);
    // The pointer difference is this voice's index. The owner's link is cleared only if it still
    // names this voice.
    if (voice.owner != nullptr && voice.main && voice.owner->mainVoice_ == &voice - voices_.data())
        voice.owner->mainVoice_ = -1;
    voice.busy = false;
    voice.owner = nullptr;
    voice.clip.reset();
}

void AudioSystem::StopVoice(int index) {
    // Accepts -1 and idle voices, so callers need not check whether their voice still plays.
    if (index >= 0 && index < static_cast<int>(voices_.size()) && voices_[index].busy)
        Release(voices_[index]);
}

void AudioSystem::StopVoices(const AudioSource& owner) {
    for (Voice& voice : voices_)
        if (voice.busy && voice.owner == &owner) Release(voice);
}

void AudioSystem::PauseVoices(const AudioSource& owner, bool paused) {
    for (Voice& voice : voices_) {
        if (!voice.busy || voice.owner != &owner) continue;
        if (paused) {
            alSourcePause(voice.source);
            continue;
        }
        ALint state = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // Only paused voices are played, as alSourcePlay would restart a playing or finished one
        // from the beginning. A listener pause can still hold the voice back.
        if (state == AL_PAUSED && !Held(voice)) alSourcePlay(voice.source);
    }
}

bool AudioSystem::IsSounding(const AudioSource& owner) const {
    for (const Voice& voice : voices_) {
        if (!voice.busy || voice.owner != &owner) continue;
        ALint state = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // Paused counts as sounding, which covers voices waiting out the listener pause. A
        // finished voice that EndFrame has not released yet does not count.
        if (state == AL_PLAYING || state == AL_PAUSED) return true;
    }
    return false;
}

float AudioSystem::VoiceTime(int index) const {
    if (index < 0 || index >= static_cast<int>(voices_.size()) || !voices_[index].busy) return 0;
    ALfloat seconds = 0;
    // For a looping clip the offset starts again from 0 on each pass.
    alGetSourcef(voices_[index].source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

int AudioSystem::busyVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; }));
}

// A voice is held by its source's own pause or by the listener pause. Voices without an owner
// cannot opt out of the latter.
bool AudioSystem::Held(const Voice& voice) const {
    if (voice.owner != nullptr && voice.owner->paused_) return true;
    return AudioListener::pause() && !(voice.owner != nullptr && voice.owner->ignoreListenerPause);
}

void AudioSystem::ApplyListenerPause() {
    for (Voice& voice : voices_) {
        if (!voice.busy) continue;
        ALint state = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (Held(voice) && state == AL_PLAYING) alSourcePause(voice.source);
        // A voice whose source was paused by itself is still held here, so ending the listener
        // pause does not wake it.
        if (!Held(voice) && state == AL_PAUSED) alSourcePlay(voice.source);
    }
}

void AudioSystem::ForgetClip(uint64_t clipId) {
    auto it = buffers_.find(clipId);
    if (it == buffers_.end()) return;
    alDeleteBuffers(1, &it->second);  // no voice holds it: voices keep their clip alive
    buffers_.erase(it);
}

// ---- The frame -------------------------------------------------------------------------------

AudioSystem::Listener AudioSystem::CurrentListener() const {
    Listener listener;
    if (const AudioListener* active = AudioListener::active()) {
        listener.position = active->transform().position();
        listener.rotation = active->transform().rotation();
    }
    return listener;
}

// Computes a voice's gain, pitch and direction from its owner's current fields and the listener,
// and hands them to OpenAL. PlayVoice calls it at the start and EndFrame once per frame after
// that.
void AudioSystem::Apply(Voice& voice, const Listener& listener) const {
    SpatialSettings settings;
    settings.position = voice.position;
    if (const AudioSource* owner = voice.owner) {
        settings.position = owner->transform().position();
        settings.blend = std::clamp(Finite(owner->spatialBlend, 0), 0.f, 1.f);
        settings.minDistance = Finite(owner->minDistance, 1);
        settings.maxDistance = Finite(owner->maxDistance, 500);
        settings.volume = owner->mute ? 0 : std::clamp(Finite(owner->volume, 1), 0.f, 1.f);
        settings.pitch = Finite(owner->pitch, 1);
        settings.group = owner->group;
        // Repeated each frame so that clearing loop lets the clip finish its current pass and end.
        if (voice.main) alSourcei(voice.source, AL_LOOPING, owner->loop ? AL_TRUE : AL_FALSE);
    }
    // The inverse rotation turns the world offset into the listener's own axes.
    const Vector3 relative = glm::inverse(listener.rotation) * (settings.position - listener.position);
    const float distance = glm::length(relative);
    // Blends between unfaded and distance-faded: at distance 4 with a minimum of 1, blend 0.5
    // gives 0.5 + 0.5 * 0.25 = 0.625.
    const float spatialGain =
        1 - settings.blend +
        settings.blend * DistanceGain(distance, settings.minDistance, settings.maxDistance);
    const float gain = settings.volume * std::max(voice.volumeScale, 0.f) * spatialGain *
                       AudioSettings::GroupVolume(settings.group);
    alSourcef(voice.source, AL_GAIN, gain);
    // OpenAL accepts only positive pitches, so 0 and negative values become 0.01.
    alSourcef(voice.source, AL_PITCH, std::clamp(settings.pitch, 0.01f, 10.f));
    // Listener space is x right, y up, z forward; OpenAL looks down -z.
    Vector3 direction{0};
    // Only the direction is passed on, as a unit vector, since the gain already holds the
    // distance. A source practically at the listener has no direction and stays centred, which
    // also avoids dividing by zero.
    if (distance > 1e-4f && settings.blend > 0) direction = relative / distance;
    // Without the radius extension a sound cannot be partly spread, so blends below 0.5 are
    // centred and the others fully placed.
    if (!hasSourceRadius_ && settings.blend < 0.5f) direction = Vector3{0};
    alSource3f(voice.source, AL_POSITION, direction.x, direction.y, -direction.z);
    // A radius as large as the distance spreads the sound all around: blend 0 is centred.
    if (hasSourceRadius_) alSourcef(voice.source, AL_SOURCE_RADIUS, 1 - settings.blend);
}

void AudioSystem::EndFrame() {
    if (context_ == nullptr) return;
    alListenerf(AL_GAIN, AudioSettings::masterVolume() * AudioListener::volume());
    const Listener listener = CurrentListener();
    for (Voice& voice : voices_) {
        if (!voice.busy) continue;
        ALint state = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // Finished voices are released here, which also drops their hold on the clip. Paused ones
        // are in another state and stay.
        if (state == AL_STOPPED) {
            Release(voice);
            continue;
        }
        Apply(voice, listener);
    }
    // The null device advances only when it is rendered, so this call is what lets its voices move
    // on and finish.
    if (loopback_ && Engine::exists()) RenderNull(Engine::current().clock().unscaledDeltaTime);
}

void AudioSystem::RenderNull(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!loopback_ || !(seconds > 0)) return;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // The fraction of a frame is carried over: 1/60 s at 22050 Hz is 367.5 frames, so one call
    // renders 367 and the next 368.
    pendingNullFrames_ += seconds * nullFrequency_;
    auto frames = static_cast<int64_t>(pendingNullFrames_);
    pendingNullFrames_ -= static_cast<double>(frames);
    while (frames > 0) {
        // Long spans are split to fit the mix buffer: 2500 frames render as 1024, 1024 and 452.
        const int chunk = static_cast<int>(std::min<int64_t>(frames, kMixChunkFrames));
        render(device_, mixBuffer_.data(), chunk);
        for (int i = 0; i < chunk; ++i) {
            // Even entries are left, odd ones right. Dividing by 32768 maps the lowest 16-bit
            // value to exactly 1.
            renderedPeak_.x = std::max(renderedPeak_.x, std::abs(mixBuffer_[2 * i]) / 32768.f);
            renderedPeak_.y = std::max(renderedPeak_.y, std::abs(mixBuffer_[2 * i + 1]) / 32768.f);
        }
        frames -= chunk;
    }
}

Vector2 AudioSystem::TakeRenderedPeak() {
    // Reading resets the peak, so each call reports the loudest left and right levels since the
    // one before.
    return std::exchange(renderedPeak_, Vector2{0});
}

}  // namespace platform
