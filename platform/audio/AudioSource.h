#pragma once
// A sound emitter on a scene object. Play() plays `clip` (one at a time, looping if asked);
// PlayOneShot() layers extra clips over it that follow the same object. A 3D source (spatial
// blend 1) fades with distance from the listener: full volume within `minDistance`, then
// minDistance / distance, no further fading beyond `maxDistance`. Without a sound device
// (no AudioSystem) every call is accepted and nothing is heard.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"

HM_ENUM_NAMES(platform::AudioGroup, "Effects", "Music");

namespace platform {

class AudioSource : public Component {
    HM_COMPONENT(AudioSource)

public:
    Asset<AudioClip> clip;  // what Play() plays
    float volume = 1;       // 0..1
    float pitch = 1;        // playback speed factor, also for one-shots
    bool loop = false;      // Play() repeats the clip until stopped
    bool mute = false;
    bool playOnAwake = false;                // plays `clip` each time the source is enabled
    float spatialBlend = 0;                  // 0: heard the same everywhere (2D), 1: placed in the world (3D)
    float minDistance = 1;                   // metres of full volume around a 3D source
    float maxDistance = 500;                 // metres from which the volume stops falling
    AudioGroup group = AudioGroup::Effects;  // which volume setting applies
    bool ignoreListenerPause = false;        // keeps playing through AudioListener::SetPause(true)

    ~AudioSource() override;
    void Reflect(FieldVisitor& v) override;

    void Play();
    // Keeps the position of everything this source plays; UnPause() goes on from there.
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot of this source.
    void Stop();
    // Plays `oneShot` once on top of whatever plays, at `volumeScale` times the source's volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1) {
        PlayOneShot(oneShot.shared(), volumeScale);
    }
    // A clip or one-shot is sounding, or waiting out the listener pause; false once paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into `clip` of the current Play(), 0 when it is not playing.
    float time() const;

    // Plays a clip once at a world position, fully 3D, on a source of its own.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& oneShot, const Vector3& position,
                                float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    int mainVoice_ = -1;  // index in the device's voices, -1 when Play() is not sounding
    bool paused_ = false;
};

}  // namespace platform
