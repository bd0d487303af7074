/*
 * Assembles one playable impact in Init, from a new audio source and an instantiated visual whose
 * particle systems are collected, and starts sound and particles together in Play. Init has to
 * come first: until then Play only logs a warning.
 */
#include "framework/world/SurfaceEffect.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Surfaces {

void SurfaceEffect::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Audio", m_Audio);
    Field(v, "m_Particles", m_Particles);
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_SpatializeAudio", m_SpatializeAudio);
    Field(v, "m_Initialized", m_Initialized);
}

void SurfaceEffect::Init(const SoundPlayer& audioEffect, const platform::Asset<platform::Prefab>& visualEffect,
                         bool spatializeAudio) {
    // A second run would add another audio source and another visual.
    if (m_Initialized) return;
    m_Audio = audioEffect;
    m_SpatializeAudio = spatializeAudio;
    platform::AudioSource* source = gameObject().AddComponent<platform::AudioSource>();
    source->spatialBlend = 1;
    m_AudioSource = source;
    if (const platform::Prefab* visual = visualEffect.get()) {
        if (platform::GameObject* made = visual->Instantiate(&gameObject())) {
            // Clears any offset or turn the prefab's root brings along, so the visual sits exactly
            // on the effect object.
            made->transform().SetLocalPosition(platform::Vector3(0));
            made->transform().SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
            std::vector<platform::ParticleSystem*> systems;
            made->GetComponentsInChildren(systems, true);
            for (platform::ParticleSystem* system : systems) m_Particles.emplace_back(system);
        }
    }
    // Set even when there is no visual or it could not be instantiated, so an effect of sound
    // alone still plays.
    m_Initialized = true;
}

void SurfaceEffect::Play(float volume) {
    if (!m_Initialized) {
        platform::Log::Warning("Trying to play a surface effect, but it's not initialized!");
        return;
    }
    m_Audio.Play(m_AudioSource.get(), volume);
    for (const auto& system : m_Particles)
        if (platform::ParticleSystem* particles = system.get()) particles->Play();
}

namespace {
const bool registered = platform::TypeRegistry::Add<SurfaceEffect>().done();
}

}  // namespace Varnholt::Surfaces
