#include "framework/world/DestructibleObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/player/DamageInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<DestructibleObject>().done();

constexpr float kBrokenCopyLifetime = 10;  // seconds the debris stays in the world
constexpr float kBreakVolume = 0.5f;

float Between(float a, float b) {
    return platform::Random::Shared().Range(std::min(a, b), std::max(a, b));
}

// The path of `object` below `root`, or empty when it is not below it.
bool RelativePath(const platform::GameObject& root, const platform::GameObject& object, std::string& path) {
    path.clear();
    for (const platform::GameObject* at = &object; at; at = at->parent()) {
        if (at == &root) return true;
        path = path.empty() ? at->name() : at->name() + "/" + path;
    }
    return false;
}
}  // namespace

void DestructibleObject::DebrisFragment::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Piece", m_Piece);
    Field(v, "m_DefaultForceMin", m_DefaultForceMin);
    Field(v, "m_DefaultForceMax", m_DefaultForceMax);
}

void DestructibleObject::DebrisFragment::ApplyDefaultForce() {
    const platform::Vector3 force(Between(m_DefaultForceMin.x, m_DefaultForceMax.x),
                                  Between(m_DefaultForceMin.y, m_DefaultForceMax.y),
                                  Between(m_DefaultForceMin.z, m_DefaultForceMax.z));
    ApplyCustomForce(force, platform::ForceMode::Impulse);
}

void DestructibleObject::DebrisFragment::ApplyCustomForce(const platform::Vector3& force,
                                                          platform::ForceMode forceMode) {
    if (platform::Rigidbody* piece = Fragment()) piece->AddForce(force, forceMode);
}

void DestructibleObject::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_InitialHealth", m_InitialHealth);
    Field(v, "m_DamageResistance", m_DamageResistance);
    Field(v, "m_DestroyedVersion", m_DestroyedVersion);
    Field(v, "m_DebrisFragments", m_DebrisFragments);
    Field(v, "m_ApplyDefaultDebrisForce", m_ApplyDefaultDebrisForce);
    Field(v, "m_CustomDebrisForceMult", m_CustomDebrisForceMult);
    Field(v, "DestroyEvent", DestroyEvent);
    Field(v, "Sound", Sound);
    Field(v, "m_CurrentHealth", m_CurrentHealth, platform::FieldKind::RunTime);
    Field(v, "m_Destroyed", m_Destroyed, platform::FieldKind::RunTime);
}

void DestructibleObject::Start() {
    m_CurrentHealth = m_InitialHealth;
    Position = transform().position();
    Rotation = transform().localEulerAngles();
    m_PoseKnown = true;
}

void DestructibleObject::OnDisable() {
    // Whole again for whoever reactivates it. The authored health, not a fixed 100: a fragile
    // window must not come back a hundred points strong.
    m_CurrentHealth = m_InitialHealth;
    m_Destroyed = false;
    // Switched off before its first frame, it has no start pose to go back to.
    if (!m_PoseKnown) return;
    transform().SetPosition(Position);
    transform().SetLocalEulerAngles(Rotation);
}

void DestructibleObject::TakeDamage(const DamageInfo& damageData) {
    // Hidden once broken (and whole again by then): a second collider of the same blast must not
    // break it, and report its task, twice.
    if (m_Destroyed || !isActiveAndEnabled()) return;
    if (!std::isfinite(damageData.Delta)) return;
    const float resistance = m_DamageResistance.GetDamageResistance(damageData);
    // Any change wears it down: a healing record is no repair for glass.
    m_CurrentHealth =
        std::clamp(m_CurrentHealth - std::fabs(damageData.Delta) * (1 - resistance), 0.f, m_InitialHealth);
    if (m_CurrentHealth == 0) DestroyObject(damageData);
}

void DestructibleObject::DestroyObject(const DamageInfo& data) {
    // Set first: a listener of the event that hits this object again must not break it twice.
    m_Destroyed = true;
    platform::GameObject* parent = gameObject().parent();
    platform::GameObject* broken = m_DestroyedVersion.get();
    if (broken) broken->SetParent(parent, true);
    DestroyEvent.Invoke();
    if (broken) {
        platform::GameObject* copy = platform::ObjectCloner::Clone(*broken, parent);
        if (copy) {
            copy->transform().SetPositionAndRotation(broken->transform().position(),
                                                     broken->transform().rotation());
            copy->SetActive(true);
            PushDebris(*copy, data);
            m_LastCopy = copy;
            platform::Engine::current().Destroy(copy, kBrokenCopyLifetime);
        }
    }
    if (Sound) platform::AudioSource::PlayClipAtPoint(Sound.shared(), transform().position(), kBreakVolume);
    gameObject().SetActive(false);
}

void DestructibleObject::PushDebris(platform::GameObject& copy, const DamageInfo& data) {
    // The authored fragments belong to the hidden broken version: push their twins in the copy,
    // which is what the player sees fly.
    platform::GameObject* broken = m_DestroyedVersion.get();
    if (!broken || m_DebrisFragments.empty()) return;
    const float share =
        m_CustomDebrisForceMult * data.HitImpulse / static_cast<float>(m_DebrisFragments.size());
    const platform::Vector3 origin = transform().position();
    std::string path;
    for (const DebrisFragment& fragment : m_DebrisFragments) {
        platform::Rigidbody* piece = fragment.Fragment();
        if (!piece || !RelativePath(*broken, piece->gameObject(), path)) continue;
        platform::GameObject* twin = path.empty() ? &copy : copy.Find(path);
        platform::Rigidbody* body = twin ? twin->GetComponent<platform::Rigidbody>() : nullptr;
        if (!body) continue;
        DebrisFragment moved(body, fragment.m_DefaultForceMin, fragment.m_DefaultForceMax);
        if (m_ApplyDefaultDebrisForce) {
            moved.ApplyDefaultForce();
            continue;
        }
        const platform::Vector3 direction =
            data.HitDirection + platform::Vector3(0, -1, 0) + (body->transform().position() - origin);
        moved.ApplyCustomForce(direction * share, platform::ForceMode::Impulse);
    }
}

}  // namespace Varnholt
