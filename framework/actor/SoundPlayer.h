#pragma once
#include <vector>

#include "framework/actor/ItemSelection.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class AudioSource;
}

namespace Varnholt {

// An authored set of clips for one kind of one-shot sound (footsteps on wood, a landing), played
// with a random volume and pitch so repeats do not sound the same.
class SoundPlayer {
public:
    std::vector<platform::Asset<platform::AudioClip>> m_Clips;
    platform::Vector2 m_VolumeRange{0.5f, 0.75f};
    platform::Vector2 m_PitchRange{0.9f, 1.1f};
    float m_VolumeMultiplier = 1;
    int m_LastClipPlayed = -1;

    int ClipCount() const { return static_cast<int>(m_Clips.size()); }

    // RandomExcludeLast on `source`.
    void Play(platform::AudioSource* source, float volume);
    // Nothing without a source or a clip. Sets the source's pitch and plays one clip once on it.
    void Play(ItemSelection::Method method, platform::AudioSource* source, float volume);
    void PlayAtPosition(ItemSelection::Method method, const platform::Vector3& position, float volume);
    // Through the scene's AudioUtils 2D source.
    void Play2D(ItemSelection::Method method, float volume);
    float GetVolume() const;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "m_Clips", m_Clips);
        Field(v, "m_VolumeRange", m_VolumeRange);
        Field(v, "m_PitchRange", m_PitchRange);
        Field(v, "m_VolumeMultiplier", m_VolumeMultiplier);
    }

private:
    // The clip to play now, or nullptr when there is none.
    platform::AudioClip* Choose(ItemSelection::Method method);
};

}  // namespace Varnholt
