#pragma once
#include <utility>
#include <vector>

#include "framework/actor/DamageDealerObject.h"
#include "framework/actor/LightEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/ParticleSystem.h"

namespace Varnholt {

class IDamageable;

// Flames that settle on the ground, burn for a while and then die down, hurting on behalf of whoever
// started them everything that stands in their trigger. A fire may spread: a while after it is lit
// it lights the flammable fires near it, once. Water puts a burning fire out; a fire put out can be
// lit again, one that burnt out cannot (its fuel is spent).
class Fire : public DamageDealerObject {
    HM_COMPONENT(Fire)

public:
    void Reflect(platform::FieldVisitor& v) override;

    void ActivateDamage(Varnholt::Entity* damageDealer) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    // Water on the flames: they stop at once, and the fire can be lit again.
    void PutOut();

    bool Burning() const { return m_Burning; }
    bool BurntOut() const { return m_BurntOut; }
    bool CanDamage() const { return m_CanDamage; }
    float DamageMod() const { return m_DamageMod; }
    size_t AffectedCount() const { return m_AffectedDamageables.size(); }

private:
    platform::Routine C_StartFire();
    platform::Routine C_DealFireDamage();
    platform::Routine C_Spread();
    void DealTick();
    void Spread();
    void StartCrackle();

    platform::Ref<LightEffect> m_LightEffect;
    platform::Ref<platform::ParticleSystem> m_FireParticles;
    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::LayerMask m_LayerMask{platform::LayerMask::kDefaultRaycastLayers};
    float m_Lifetime = 5;
    float m_TickDuration = 0.25f;
    float m_DamagePerTick = 10;
    float m_StopDuration = 1;
    bool m_Flammable = false;   // a neighbour's flames can light it
    float m_SpreadRadius = 0;   // metres within which it lights flammable fires; 0 spreads nothing
    float m_SpreadDelay = 2;    // seconds after it is lit that it spreads
    // What stands in the fire now. The damageable is its component, held by reference so that an
    // object destroyed in the flames is simply skipped.
    std::vector<std::pair<platform::Ref<platform::Transform>, platform::Ref<platform::Component>>>
        m_AffectedDamageables;
    platform::Ref<Varnholt::Entity> m_DamageDealer;
    bool m_CanDamage = true;
    float m_DamageMod = 1;
    bool m_Burning = false;
    bool m_BurntOut = false;
    float m_CrackleVolume = -1;  // the authored volume, taken at the first lighting
    platform::RoutineHandle m_Burn, m_Damage, m_Spreading;
    std::vector<platform::Collider*> m_Nearby;  // kept between spreads so that spreading allocates once
};

}  // namespace Varnholt
