/*
 * Forwards playback requests to the current audio system, which owns the voices that make the
 * sound. The source itself keeps only its paused flag and the index of its main voice, which the
 * system writes when it starts or releases that voice. The system reads the public fields while a
 * voice plays, so changes to them are heard without another Play().
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {

const bool registered = TypeRegistry::Add<AudioSource>()
                            .Method("Play", &AudioSource::Play)
                            .Method("Pause", &AudioSource::Pause)
                            .Method("UnPause", &AudioSource::UnPause)
                            .Method("Stop", &AudioSource::Stop)
                            .done();

}  // namespace

AudioSource::~AudioSource() {
    // Voices point back to their source without owning it, so they must be released before it is
    // gone.
    Stop();
}

void AudioSource::Reflect(FieldVisitor& v) {
    Field(v, "clip", clip);
    Field(v, "volume", volume);
    Field(v, "pitch", pitch);
    Field(v, "loop", loop);
    Field(v, "mute", mute);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "spatialBlend", spatialBlend);
    Field(v, "minDistance", minDistance);
    Field(v, "maxDistance", maxDistance);
    Field(v, "group", group);
    Field(v, "ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::current();
    if (system == nullptr) return;
    // The old main voice goes first, so that lifting the pause below resumes only the one-shots
    // and not the clip about to be replaced.
    system->StopVoice(mainVoice_);
    if (paused_) {
        paused_ = false;
        system->PauseVoices(*this, false);
    }
    if (clip) system->PlayVoice(this, clip.shared(), true, 1);
}

void AudioSource::Pause() {
    // The flag is set even without a system, and one-shots started while it is set begin paused.
    paused_ = true;
    if (AudioSystem* system = AudioSystem::current()) system->PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    // Cleared before the call, because the system checks this flag to decide whether a voice may
    // resume.
    paused_ = false;
    if (AudioSystem* system = AudioSystem::current()) system->PauseVoices(*this, false);
}

void AudioSource::Stop() {
    paused_ = false;
    if (AudioSystem* system = AudioSystem::current()) system->StopVoices(*this);
    mainVoice_ = -1;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (AudioSystem* system = AudioSystem::current()) system->PlayVoice(this, oneShot, false, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::current();
    return !paused_ && system != nullptr && system->IsSounding(*this);
}

float AudioSource::time() const {
    const AudioSystem* system = AudioSystem::current();
    // With no main voice the index is -1, for which VoiceTime returns 0.
    return system != nullptr ? system->VoiceTime(mainVoice_) : 0;
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& oneShot, const Vector3& position,
                                  float volume) {
    if (AudioSystem* system = AudioSystem::current())
        system->PlayVoice(nullptr, oneShot, false, volume, position);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace platform
