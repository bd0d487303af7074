#pragma once
#include <vector>

#include "framework/actor/BehaviourRef.h"
#include "framework/actor/EntityComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/AssetRef.h"

namespace platform {
class Animator;
class AudioSource;
class Collider;
class GameObject;
}  // namespace platform

namespace Varnholt {

// The death of an actor other than the player: a sound, the death animation, its parts switched
// off, and its object removed a while later.
class EntityDeathHandler : public EntityComponent {
    HM_COMPONENT(EntityDeathHandler)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void OnEntityStart() override;

private:
    void OnHealthChanged(float health);
    void Die();

    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::Asset<platform::AudioClip> m_DeathAudio;
    std::vector<platform::Ref<platform::GameObject>> m_ObjectsToDisable;
    // An animator among them is destroyed rather than disabled, so it lets go of the bones.
    std::vector<BehaviourRef> m_BehavioursToDisable;
    std::vector<platform::Ref<platform::Collider>> m_CollidersToDisable;
    bool m_EnableDeathAnim = false;
    platform::Ref<platform::Animator> m_Animator;
    float m_DestroyTimer = 0;  // seconds after death
};

}  // namespace Varnholt
