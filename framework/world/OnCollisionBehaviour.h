#pragma once
#include "framework/actor/SoundPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/EventBinding.h"
#include "platform/physics/LayerMask.h"

namespace Varnholt {

// Knocks when something strikes the object hard enough (a barrel falling over, a thrown bottle),
// louder the harder, and tells authored listeners; at most so often, and so many times if capped.
class OnCollisionBehaviour : public platform::Component {
    HM_COMPONENT(OnCollisionBehaviour)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    // Authoring aid: the audio source on the same object.
    void TryAutoFillObjectReferences();

    int CollisionsSoFar() const { return m_CurrentCollisionsAmount; }

private:
    platform::LayerMask m_LayerMask{platform::LayerMask::kDefaultRaycastLayers};
    platform::Ref<platform::AudioSource> m_AudioSource;
    int m_MaxCollisionsAmount = 0;  // 0: no limit
    float m_CollisionTimeThreshold = 0.5f;
    float m_CollisionVelocityThreshold = 2;
    platform::EventBinding m_OnCollisionEvent;
    SoundPlayer m_OnCollisionAudio;
    int m_CurrentCollisionsAmount = 0;
    float m_NextTimeStartCollisionEvent = 0;
};

}  // namespace Varnholt
