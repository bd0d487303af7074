#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/actor/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

namespace Varnholt {

// The scene's sound helpers: 2D one-shots, audio sources made at run time, volume fades.
class AudioUtils : public Singleton<AudioUtils> {
    HM_COMPONENT(AudioUtils)

public:
    void Reflect(platform::FieldVisitor& v) override;

    // Once on the 2D source, if there is one.
    void Play2D(const std::shared_ptr<platform::AudioClip>& clip, float volume);
    // A child object named `name` with an audio source: 2D (spatial blend 0) or 3D (1).
    platform::AudioSource* CreateAudioSource(const std::string& name, platform::Transform& parent,
                                             const platform::Vector3& localPosition, bool is2D,
                                             float startVolume, float minDistance);
    // Moves the source's volume toward `targetVolume` by `speed` per second, replacing a fade
    // already running on it; a source faded to 0 is stopped.
    void LerpVolumeOverTime(platform::AudioSource* source, float targetVolume, float speed);

private:
    platform::Routine FadeVolume(platform::Ref<platform::AudioSource> source, float targetVolume,
                                 float speed);

    platform::Ref<platform::AudioSource> m_2DAudioSource;
    std::unordered_map<uint64_t, platform::RoutineHandle> m_LevelSetters;
};

}  // namespace Varnholt
