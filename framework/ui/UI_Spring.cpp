/*
 * Simulates a damped spring in fixed steps and smooths the result for display. Forces change the
 * velocity and move the raw position at once; FixedUpdate releases queued shares of longer pushes
 * and pulls towards rest, and Update eases the displayed position after the raw one and writes it
 * to the rectangle's size.
 */
#include "framework/ui/UI_Spring.h"

#include <algorithm>
#include <cmath>

namespace Varnholt::UserInterface {

namespace {
// Each component is tested on its own, so a NaN in x leaves y as it is. Without this a NaN
// position would carry into each later step, which starts from the last one.
platform::Vector2 WithoutNaN(platform::Vector2 v) {
    for (int i = 0; i < 2; ++i)
        if (std::isnan(v[i])) v[i] = 0;
    return v;
}
}  // namespace

UI_Spring::UI_Spring(platform::RectTransform* rectTransform, const platform::Vector2& restPosition, float lerpSpeed)
    : LerpSpeed(lerpSpeed),
      m_RectTransform(rectTransform),
      m_Position(restPosition),
      m_LerpedPosition(restPosition),
      m_RestPosition(restPosition) {}

void UI_Spring::Reset() {
    // Goes to zero, not to m_RestPosition; later physics steps pull the spring back out to rest.
    m_Position = platform::Vector2(0);
    m_Velocity = platform::Vector2(0);
    m_DistributedForce.fill(platform::Vector2(0));
}

void UI_Spring::Adjust(const Data& data) {
    m_Stiffness = data.Stiffness;
    m_Damping = data.Damping;
}

void UI_Spring::AddForce(const platform::Vector2& force) {
    m_Velocity += force;
    UpdatePosition();
}

void UI_Spring::AddForce(const UI_SpringForce& force) {
    if (force.Distribution > 1) {
        AddDistributedForce(force.Force, force.Distribution);
    } else {
        AddForce(force.Force);
    }
}

void UI_Spring::AddDistributedForce(const platform::Vector2& force, int distribution) {
    const int steps = std::clamp(distribution, 1, kMaxDistribution);
    const platform::Vector2 share = force / static_cast<float>(steps);
    // The first share acts now and the rest wait in the queue. A force of 10 over 4 steps applies
    // 2.5 here and stores 2.5 in entries 0, 1 and 2.
    AddForce(share);
    for (int i = 0; i < steps - 1; ++i) m_DistributedForce[static_cast<size_t>(i)] += share;
}

void UI_Spring::FixedUpdate() {
    if (m_DistributedForce[0] != platform::Vector2(0)) {
        // AddForce also moves the position, so a step with a queued share moves it twice: here and
        // at the end.
        AddForce(m_DistributedForce[0]);
        for (size_t i = 0; i + 1 < m_DistributedForce.size(); ++i) {
            m_DistributedForce[i] = m_DistributedForce[i + 1];
            if (m_DistributedForce[i] == platform::Vector2(0)) break;
        }
        m_DistributedForce.back() = platform::Vector2(0);
    }
    UpdateSpring();
    UpdatePosition();
}

void UI_Spring::Update(float deltaTime) {
    if (LerpSpeed > 0) {
        // The clamp keeps a long frame from overshooting. With LerpSpeed 10 and a 0.02 second
        // frame, a fifth of the gap is closed.
        const float t = std::clamp(LerpSpeed * deltaTime, 0.f, 1.f);
        m_LerpedPosition += (m_Position - m_LerpedPosition) * t;
    } else {
        m_LerpedPosition = m_Position;
    }
    // A spring at rest leaves the layout alone.
    if (m_RectTransform && m_RectTransform->sizeDelta() != m_LerpedPosition) m_RectTransform->SetSizeDelta(m_LerpedPosition);
}

void UI_Spring::UpdateSpring() {
    // With rest 100, position 90, stiffness 0.1 and damping 0.25, a still spring gains 1, keeps
    // 0.75 after damping and moves to 90.75 at Scale 1.
    m_Velocity += (m_RestPosition - m_Position) * m_Stiffness;
    m_Velocity *= platform::Vector2(1) - m_Damping;
}

void UI_Spring::UpdatePosition() { m_Position = WithoutNaN((m_Position + m_Velocity) * Scale); }

}  // namespace Varnholt::UserInterface
