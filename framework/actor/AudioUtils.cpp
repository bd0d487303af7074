/*
 * Plays one-shots, creates audio sources and fades volumes with one routine per source.
 * m_LevelSetters maps a source's instance id to its running fade: LerpVolumeOverTime replaces the
 * entry, and a fade that runs to its end removes its own.
 */
#include "framework/actor/AudioUtils.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
// Initialising this constant registers the type; its value is not read here.
const bool registered = platform::TypeRegistry::Add<AudioUtils>().done();
}

void AudioUtils::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_2DAudioSource", m_2DAudioSource);
}

void AudioUtils::Play2D(const std::shared_ptr<platform::AudioClip>& clip, float volume) {
    if (platform::AudioSource* source = m_2DAudioSource.get()) source->PlayOneShot(clip, volume);
}

// Sets no clip and starts nothing; both are left to the caller.
platform::AudioSource* AudioUtils::CreateAudioSource(const std::string& name, platform::Transform& parent,
                                                     const platform::Vector3& localPosition, bool is2D,
                                                     float startVolume, float minDistance) {
    platform::GameObject* object = platform::GameObject::Create(name, &parent.gameObject());
    object->transform().SetLocalPosition(localPosition);
    auto* source = object->AddComponent<platform::AudioSource>();
    source->volume = startVolume;
    source->spatialBlend = is2D ? 0.f : 1.f;
    source->minDistance = minDistance;
    return source;
}

void AudioUtils::LerpVolumeOverTime(platform::AudioSource* source, float targetVolume, float speed) {
    if (!source) return;
    const uint64_t key = source->instanceId();
    if (const auto running = m_LevelSetters.find(key); running != m_LevelSetters.end()) {
        // Two fades on one source would pull its volume both ways each frame. A stopped fade never
        // reaches its own erase, so the entry is removed here.
        StopRoutine(running->second);
        m_LevelSetters.erase(running);
    }
    const platform::RoutineHandle handle = StartRoutine(FadeVolume(source, targetVolume, speed));
    // A fade that ended at once leaves a stale handle here, which stops nothing.
    m_LevelSetters[key] = handle;
}

platform::Routine AudioUtils::FadeVolume(platform::Ref<platform::AudioSource> source, float targetVolume,
                                         float speed) {
    // Taken up front, because the source may be destroyed during the fade and the entry must still
    // be found at the end.
    const uint64_t key = source->instanceId();
    // Checked again after every frame, since the reference turns empty once the source is gone.
    // From 0.5 to 0 at speed 1 and 60 frames a second, each step is about 0.017 and the fade takes
    // 30 steps.
    while (source && std::fabs(source->volume - targetVolume) > 0.01f) {
        source->volume =
            platform::math::MoveTowards(source->volume, targetVolume, speed * platform::Time::deltaTime());
        co_await platform::NextFrame{};
    }
    if (source) {
        // Within 0.01 is there; rounding must not keep a silent source playing.
        source->volume = targetVolume;
        if (source->volume == 0) source->Stop();
    }
    m_LevelSetters.erase(key);
}

}  // namespace Varnholt
