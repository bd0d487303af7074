/*
 * Simulates a damped spring per axis and writes its output to a transform. Forces go into the
 * velocity, at once or through a queue of later physics steps. FixedUpdate takes the next queued
 * part, then applies pull and damping and moves the raw position. Update runs per frame, eases the
 * smoothed position toward the raw one and applies that.
 */
#include "framework/actor/Spring.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace Varnholt {

namespace {
// Compared with a squared length, so vectors shorter than about 0.00001 count as zero.
constexpr float kZeroForce = 1e-10f;

bool IsZero(const platform::Vector3& v) {
    return glm::dot(v, v) < kZeroForce;
}
}  // namespace

Spring::Spring(Type type, platform::Transform* transform, const platform::Vector3& restPosition,
               float lerpSpeed)
    : LerpSpeed(lerpSpeed), m_Type(type), m_Transform(transform), m_RestPosition(restPosition) {
    m_DistributedForce.fill(platform::Vector3(0));
}

void Spring::Adjust(const platform::Vector3& stiffness, const platform::Vector3& damping) {
    m_Stiffness = stiffness;
    m_Damping = damping;
}

void Spring::AddForce(const platform::Vector3& force) {
    m_Velocity += force;
    UpdatePosition();
}

void Spring::AddForce(const platform::Vector3& force, int distribution) {
    if (distribution > 1)
        AddDistributedForce(force, distribution);
    else
        AddForce(force);
}

void Spring::AddForce(const SpringForce& force) {
    if (force.Distribution >= 2)
        AddDistributedForce(force.Force, force.Distribution);
    else
        AddForce(force.Force);
}

void Spring::AddDistributedForce(const platform::Vector3& force, int distribution) {
    const int steps = std::clamp(distribution, 1, kQueueSize);
    const platform::Vector3 part = force / static_cast<float>(steps);
    AddForce(part);
    // A force of 10 over 5 steps adds 2 now and 2 to each of slots 0 to 3. Parts add to what is
    // already queued, so overlapping kicks sum.
    for (int i = 0; i < steps - 1; ++i) m_DistributedForce[i] += part;
}

void Spring::FixedUpdate() {
    if (!IsZero(m_DistributedForce[0])) {
        // AddForce moves the position too, so the pull computed below already sees this part's
        // effect.
        AddForce(m_DistributedForce[0]);
        // Queued forces fill the queue from the front, so the first empty slot ends the shift.
        int i = 0;
        for (; i < kQueueSize - 1; ++i) {
            m_DistributedForce[i] = m_DistributedForce[i + 1];
            if (IsZero(m_DistributedForce[i])) break;
        }
        if (i == kQueueSize - 1) m_DistributedForce[kQueueSize - 1] = platform::Vector3(0);
    }
    UpdateSpring();
    UpdatePosition();
}

void Spring::UpdateSpring() {
    m_Velocity += (m_RestPosition - m_Position) * m_Stiffness;
    // Damping also acts on the pull just added. At position 1, at rest, with rest position 0,
    // stiffness 0.1 and damping 0.25, velocity becomes -0.075 and the position 0.925 at Scale 1.
    m_Velocity *= platform::Vector3(1) - m_Damping;
}

void Spring::UpdatePosition() {
    m_Position = (m_Position + m_Velocity) * Scale;
    for (int axis = 0; axis < 3; ++axis)
        if (std::isnan(m_Position[axis])) m_Position[axis] = 0;
}

void Spring::Update() {
    // The clamp prevents overshoot on slow frames: at speed 25 a 0.02 s frame covers half the gap,
    // and 0.04 s or more covers all of it.
    if (LerpSpeed > 0)
        m_LerpedPosition = platform::math::Lerp(
            m_LerpedPosition, m_Position, platform::math::Clamp01(platform::Time::deltaTime() * LerpSpeed));
    else
        m_LerpedPosition = m_Position;
    ApplyToTransform();
}

void Spring::ApplyToTransform() {
    platform::Transform* t = m_Transform.get();
    if (!t) return;
    switch (m_Type) {
        case Type::DontUpdate:
            break;
        case Type::OverrideLocalPosition:
            t->SetLocalPosition(m_LerpedPosition);
            break;
        case Type::AddToLocalPosition:
            // Adding builds on the transform's current value, so offsets pile up from frame to
            // frame unless something else sets it in between.
            t->SetLocalPosition(t->localPosition() + m_LerpedPosition);
            break;
        case Type::OverrideLocalRotation:
            t->SetLocalEulerAngles(m_LerpedPosition);
            break;
        case Type::AddToLocalRotation:
            t->SetLocalEulerAngles(t->localEulerAngles() + m_LerpedPosition);
            break;
        case Type::OverrideLocalScale:
            t->SetLocalScale(m_LerpedPosition);
            break;
        case Type::AddToLocalScale:
            t->SetLocalScale(t->localScale() + m_LerpedPosition);
            break;
    }
}

void Spring::Reset() {
    // Goes to zero, not to the rest position; a spring with another rest position is pulled there
    // again by later steps.
    m_Position = platform::Vector3(0);
    m_Velocity = platform::Vector3(0);
    m_DistributedForce.fill(platform::Vector3(0));
}

}  // namespace Varnholt
