/*
 * Declares a breakable object that keeps its health, a hidden broken version and the pose it
 * started in. TakeDamage lowers the health and, at zero, calls DestroyObject, which raises
 * DestroyEvent, shows a short-lived clone of the broken version and switches the object off.
 * OnDisable then restores health and pose, so the same object can be used again.
 */
#pragma once
#include <memory>
#include <vector>

#include "framework/actor/DamageResistance.h"
#include "framework/actor/IDamageable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/data/EventBinding.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt {

// Something that breaks into debris once worn down: a window, a TV, a vase. A job's break task
// is bound to its DestroyEvent in the scene.
class DestructibleObject : public platform::Component, public IDamageable {
    HM_COMPONENT(DestructibleObject)

public:
    struct DebrisFragment {
        platform::Ref<platform::Rigidbody> m_Piece;
        // Each axis is drawn on its own between the two vectors, whichever of them holds the
        // larger number.
        platform::Vector3 m_DefaultForceMin{0};
        platform::Vector3 m_DefaultForceMax{0};

        DebrisFragment() = default;
        DebrisFragment(platform::Rigidbody* rigidbody, const platform::Vector3& defaultForceMin,
                       const platform::Vector3& defaultForceMax)
            : m_Piece(rigidbody), m_DefaultForceMin(defaultForceMin), m_DefaultForceMax(defaultForceMax) {}

        platform::Rigidbody* Fragment() const { return m_Piece.get(); }
        void ApplyDefaultForce();
        void ApplyCustomForce(const platform::Vector3& force, platform::ForceMode forceMode);
        void Reflect(platform::FieldVisitor& v);
    };

    platform::EventBinding DestroyEvent;
    platform::Asset<platform::AudioClip> Sound;
    platform::Vector3 Position{0};
    platform::Vector3 Rotation{0};

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDisable() override;

    // The sign of Delta is dropped: 100 health hit by -30 at resistance 0.5 becomes 85.
    void TakeDamage(const DamageInfo& damageData) override;
    virtual void DestroyObject(const DamageInfo& data);

    float CurrentHealth() const { return m_CurrentHealth; }
    bool Destroyed() const { return m_Destroyed; }
    // The broken copy shown by the last break, while it lives.
    platform::GameObject* LastBrokenCopy() const { return m_LastCopy.get(); }

protected:
    // Also the ceiling of the clamp in TakeDamage.
    float m_InitialHealth = 100;
    DamageResistance m_DamageResistance;
    platform::Ref<platform::GameObject> m_DestroyedVersion;
    std::vector<DebrisFragment> m_DebrisFragments;
    bool m_ApplyDefaultDebrisForce = false;
    // The hit impulse is split evenly: impulse 50 over 5 fragments at multiplier 1 scales each
    // direction by 10.
    float m_CustomDebrisForceMult = 1;
    float m_CurrentHealth = 100;
    bool m_Destroyed = false;

private:
    void PushDebris(platform::GameObject& copy, const DamageInfo& data);

    platform::Ref<platform::GameObject> m_LastCopy;
    bool m_PoseKnown = false;
};

}  // namespace Varnholt
