/*
 * Turns hits into leaks and lets the leaks drain the barrel. Start fills it and notes its full
 * mass, TakeDamage adds a particle jet to m_WaterLeaks, and Update drains water by the number of
 * leaks and scales jet speed and mass to what is left. The list only grows, so LeakCount still
 * counts jets that have stopped or are gone. Once the water is at zero or below, neither new hits
 * nor Update do anything.
 */
#include "framework/world/WaterBarrel.h"

#include <algorithm>

#include "framework/player/DamageInfo.h"
#include "framework/world/Fire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Physics.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<WaterBarrel>().done();

bool IsZero(const platform::Vector3& v) {
    // Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
    return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}
}  // namespace

void WaterBarrel::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_Rigidbody", m_Rigidbody);
    Field(v, "m_MassWithoutWater", m_MassWithoutWater);
    Field(v, "m_WaterFX", m_WaterFX);
    Field(v, "m_WaterQuantity", m_WaterQuantity);
    Field(v, "m_DefaultStartSpeed", m_DefaultStartSpeed);
    Field(v, "m_PutOutReach", m_PutOutReach);
    Field(v, "m_CurrentWaterQuantity", m_CurrentWaterQuantity, platform::FieldKind::RunTime);
}

void WaterBarrel::Start() {
    m_CurrentWaterQuantity = m_WaterQuantity;
    // Read before Update first changes the mass, as this is the full end of the mass scale.
    m_InitialMass = m_Rigidbody ? m_Rigidbody->mass() : 0;
    m_Nearby.reserve(16);
}

void WaterBarrel::TakeDamage(const DamageInfo& damage) {
    // Without a point and a direction there is nowhere to put the hole.
    if (m_CurrentWaterQuantity <= 0 || IsZero(damage.HitPoint) || IsZero(damage.HitDirection)) return;
    platform::GameObject* jet = m_WaterFX ? m_WaterFX->Instantiate(&gameObject()) : nullptr;
    if (!jet) return;
    // With no normal to go by, the jet points back the way the hit came.
    const platform::Vector3 facing = IsZero(damage.HitNormal) ? -damage.HitDirection : damage.HitNormal;
    jet->transform().SetPositionAndRotation(OnTheBarrel(damage.HitPoint), platform::math::LookRotation(facing));
    auto* particles = jet->GetComponentInChildren<platform::ParticleSystem>(true);
    if (!particles) return;
    m_WaterLeaks.emplace_back(particles);
    if (m_WaterLeaks.size() == 1 && m_AudioSource) m_AudioSource->Play();
}

// A blast's record gives its own centre as the hit point, which may lie metres away: the hole goes
// where the barrel is nearest to it. A shot's point is on the barrel already and stays.
platform::Vector3 WaterBarrel::OnTheBarrel(const platform::Vector3& hitPoint) const {
    const platform::Collider* body = GetComponent<platform::Collider>();
    if (!body) return hitPoint;
    const platform::Bounds box = body->bounds();
    // Works on each axis alone: for a box from 0 to 1, a hit at 4 moves to 1 and one at 0.3 stays.
    return glm::clamp(hitPoint, box.min(), box.max());
}

void WaterBarrel::Update() {
    if (m_CurrentWaterQuantity <= 0 || m_WaterLeaks.empty() || m_WaterQuantity <= 0) return;
    // Each leak takes one unit a second, so 10 units last 5 seconds with two leaks.
    m_CurrentWaterQuantity -= platform::Time::deltaTime() * static_cast<float>(m_WaterLeaks.size());
    const float fill = m_CurrentWaterQuantity / m_WaterQuantity;
    for (const platform::Ref<platform::ParticleSystem>& leak : m_WaterLeaks) {
        platform::ParticleSystem* jet = leak.get();
        if (!jet) continue;
        // The frame that drains the last water brings fill to zero or less, so the speed clamps to
        // 0 and the jets are stopped below; later frames return at the top.
        jet->startSpeedMultiplier = std::clamp(m_DefaultStartSpeed * fill, 0.f, m_DefaultStartSpeed);
        if (jet->startSpeedMultiplier > 0) {
            PutOutFiresNear(jet->transform().position());
            continue;
        }
        jet->Stop();
        if (m_AudioSource) m_AudioSource->Stop();
    }
    // With 35 at the start and 15 without water, a half-full barrel weighs 25.
    if (m_Rigidbody) m_Rigidbody->SetMass(m_MassWithoutWater + fill * (m_InitialMass - m_MassWithoutWater));
}

void WaterBarrel::PutOutFiresNear(const platform::Vector3& leak) {
    if (m_PutOutReach <= 0) return;
    const int found = platform::Physics::OverlapSphereNonAlloc(leak, m_PutOutReach, m_Nearby,
                                                               platform::Physics::AllLayers,
                                                               platform::QueryTriggerInteraction::Collide);
    for (int i = 0; i < found; ++i) {
        Fire* fire = m_Nearby[i]->gameObject().GetComponent<Fire>();
        if (!fire || !fire->Burning()) continue;
        const platform::Vector3 offset = fire->transform().position() - leak;
        // The query finds colliders that touch the sphere. A large one can reach in while its
        // object's position lies farther out, so that distance is checked too.
        if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= m_PutOutReach * m_PutOutReach)
            fire->PutOut();
    }
}

}  // namespace Varnholt
