#pragma once
#include <vector>

#include "framework/actor/DamageDealerObject.h"
#include "framework/player/DamageInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/ParticleSystem.h"

namespace platform {
class Collider;
}

namespace Varnholt {

// A blast: hurts everything in its radius less the farther it is, pushes loose bodies and shakes
// the cameras nearby. Each actor is hurt once however many of its colliders the blast reaches.
class Explosion : public DamageDealerObject {
    HM_COMPONENT(Explosion)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

    void ActivateDamage(Varnholt::Entity* source) override;
    void Explode(Varnholt::Entity* detonator);
    DamageInfo CreateDamageBasedOnDistance(platform::Transform& col, Varnholt::Entity* detonator) const;

    float Radius() const { return m_Radius; }
    float Damage() const { return m_Damage; }

private:
    void DamageCollider(platform::Collider& collider, Varnholt::Entity* detonator);
    bool FirstHitOn(const void* actor);

    bool m_DetonateOnStart = false;
    float m_Force = 105;
    float m_Damage = 100;
    float m_Radius = 15;
    float m_Scale = 1;
    platform::LayerMask m_AffectedLayers{platform::LayerMask::kDefaultRaycastLayers};
    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::Ref<platform::ParticleSystem> m_ParticleSystem;

    // Reused by every blast so that one does not allocate once the buffers have grown.
    std::vector<platform::Collider*> m_Hits;
    std::vector<const void*> m_ActorsHit;
};

}  // namespace Varnholt
