/*
 * Turns a running shake into forces on a position and a rotation spring. The end time is fixed at
 * construction, and each update derives wave phase and decay from the time left.
 */
#include "framework/player/CameraShake.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace Varnholt {

namespace {
float RandomSign() {
    return platform::Random::Shared().Range(0, 100) > 50 ? 1.f : -1.f;
}
}  // namespace

CameraShake::CameraShake(const CameraShakeSettings& settings, Spring& positionSpring, Spring& rotationSpring,
                         float scale)
    : m_Settings(&settings),
      m_PositionSpring(&positionSpring),
      m_RotationSpring(&rotationSpring),
      m_Speed(settings.Speed),
      m_Scale(scale),
      xSign(RandomSign()),
      ySign(RandomSign()),
      zSign(RandomSign()),
      m_EndTime(platform::Time::time() + settings.Duration) {}

bool CameraShake::IsDone() const {
    return platform::Time::time() > m_EndTime;
}

void CameraShake::Update() {
    const float remaining = m_EndTime - platform::Time::time();
    const float phase = remaining * m_Speed;
    // Runs from 0 at the start to 1 at the end: with Duration 2 and 0.5 s left it is 1 - 0.25 =
    // 0.75. A duration of 0 or less skips the division and counts as fully lived.
    const float life = m_Settings->Duration > 0 ? 1 - remaining / m_Settings->Duration : 1.f;
    const float decay = m_Settings->Decay.Evaluate(life);
    const platform::Vector3 wave(xSign * std::sin(phase), ySign * std::cos(phase), zSign * std::sin(phase));
    m_PositionSpring->AddForce(wave * m_Settings->PositionAmplitude * m_Scale * decay);
    m_RotationSpring->AddForce(wave * m_Settings->RotationAmplitude * m_Scale * decay);
}

}  // namespace Varnholt
