#pragma once
#include <vector>

#include "framework/actor/SoundPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Prefab.h"
#include "platform/render/ParticleSystem.h"

namespace Varnholt::Surfaces {

// One pooled impact: its sound on a 3D source of its own and the particle systems of its visual.
// Its fields are authored so that a pool's copies come out initialised.
class SurfaceEffect : public platform::Component {
    HM_COMPONENT(SurfaceEffect)

public:
    void Reflect(platform::FieldVisitor& v) override;

    // Once only: the sound, a source for it, and the visual as a child at the same pose.
    void Init(const SoundPlayer& audioEffect, const platform::Asset<platform::Prefab>& visualEffect,
              bool spatializeAudio);
    void Play(float volume);

    bool initialized() const { return m_Initialized; }
    platform::AudioSource* audioSource() const { return m_AudioSource.get(); }
    const std::vector<platform::Ref<platform::ParticleSystem>>& particles() const { return m_Particles; }

private:
    SoundPlayer m_Audio;
    std::vector<platform::Ref<platform::ParticleSystem>> m_Particles;
    platform::Ref<platform::AudioSource> m_AudioSource;
    bool m_SpatializeAudio = false;  // no HRTF in our mixer: kept for the day there is
    bool m_Initialized = false;
};

}  // namespace Varnholt::Surfaces
