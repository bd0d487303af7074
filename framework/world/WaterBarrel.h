#pragma once
#include <vector>

#include "framework/actor/IDamageable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace Varnholt {

// A barrel that springs a leak wherever it is shot or struck; it empties faster the more it leaks
// and grows lighter as it empties. While a jet runs it puts out the fires within its reach.
class WaterBarrel : public platform::Component, public IDamageable {
    HM_COMPONENT(WaterBarrel)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void TakeDamage(const DamageInfo& damage) override;

    float CurrentWaterQuantity() const { return m_CurrentWaterQuantity; }
    size_t LeakCount() const { return m_WaterLeaks.size(); }
    const std::vector<platform::Ref<platform::ParticleSystem>>& Leaks() const { return m_WaterLeaks; }

private:
    platform::Vector3 OnTheBarrel(const platform::Vector3& hitPoint) const;
    void PutOutFiresNear(const platform::Vector3& leak);

    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::Ref<platform::Rigidbody> m_Rigidbody;
    float m_MassWithoutWater = 15;
    platform::Asset<platform::Prefab> m_WaterFX;
    float m_WaterQuantity = 10;
    float m_DefaultStartSpeed = 2;
    float m_PutOutReach = 1.5f;  // metres from a running jet to the centre of a fire it puts out
    std::vector<platform::Ref<platform::ParticleSystem>> m_WaterLeaks;
    float m_CurrentWaterQuantity = 0;
    float m_InitialMass = 0;
    std::vector<platform::Collider*> m_Nearby;  // reused each frame: a leaking barrel allocates nothing
};

}  // namespace Varnholt
