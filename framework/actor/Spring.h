#pragma once
#include <array>

#include "framework/actor/SpringData.h"
#include "framework/actor/SpringForce.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Varnholt {

// A per-axis damped spring that drives a transform's local position, rotation (Euler degrees) or
// scale: head bob, sway, recoil, landing dips and shakes. Its owner steps it once per physics step
// (FixedUpdate) and applies it once per frame (Update). Velocity is in units per physics step.
class Spring {
public:
    enum class Type {
        DontUpdate,
        OverrideLocalPosition,
        AddToLocalPosition,
        OverrideLocalRotation,
        AddToLocalRotation,
        OverrideLocalScale,
        AddToLocalScale,
    };
    using Data = SpringData;

    static constexpr int kQueueSize = 100;

    // Stiffness and damping are zero until Adjust.
    Spring(Type type, platform::Transform* transform,
           const platform::Vector3& restPosition = platform::Vector3(0), float lerpSpeed = 0);

    // Multiplies the position at every position update.
    float Scale = 1;
    // Smoothing rate of the output per second; 0 or less: none.
    float LerpSpeed = 0;

    const platform::Vector3& Position() const { return m_LerpedPosition; }
    const platform::Vector3& RawPosition() const { return m_Position; }
    const platform::Vector3& Velocity() const { return m_Velocity; }
    const platform::Vector3& RestPosition() const { return m_RestPosition; }

    void Adjust(const platform::Vector3& stiffness, const platform::Vector3& damping);
    void Adjust(const Data& data) { Adjust(data.Stiffness, data.Damping); }

    // Shows in the position at once.
    void AddForce(const platform::Vector3& force);
    void AddForce(const platform::Vector3& force, int distribution);
    void AddForce(const SpringForce& force);
    // Spreads `force` evenly over `distribution` physics steps (at most 100), the first part now.
    void AddDistributedForce(const platform::Vector3& force, int distribution);
    void AddDistributedForce(const SpringForce& force) {
        AddDistributedForce(force.Force, force.Distribution);
    }

    // Once per physics step.
    void FixedUpdate();
    // Once per frame: smooths the output and applies it to the transform.
    void Update();
    // Stops all motion, queued forces included; the smoothed output eases back.
    void Reset();

private:
    void UpdateSpring();
    void UpdatePosition();
    void ApplyToTransform();

    Type m_Type;
    platform::Ref<platform::Transform> m_Transform;
    platform::Vector3 m_Stiffness{0};
    platform::Vector3 m_Damping{0};
    platform::Vector3 m_Position{0};
    platform::Vector3 m_LerpedPosition{0};
    platform::Vector3 m_RestPosition{0};
    platform::Vector3 m_Velocity{0};
    // Force still to come, slot 0 in the next physics step.
    std::array<platform::Vector3, kQueueSize> m_DistributedForce{};
};

}  // namespace Varnholt
