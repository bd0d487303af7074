/*
 * Advances a progress value with time and eases it.
 */
#include "framework/player/Easer.h"

#include "platform/core/Math.h"

namespace Varnholt {

Easer::Easer(Easings::Function function, float duration)
    : m_Function(function), m_Duration(duration), m_Speed(duration > 0 ? 1 / duration : 0) {}

void Easer::Reset() {
    m_Time = 0;
    m_InterpolatedValue = 0;
}

void Easer::Update(float deltaTime) {
    // Duration 0.5 gives speed 2, so a 0.1 s update adds 0.2; the clamp stops at 1.
    m_Time = m_Duration > 0 ? platform::math::Clamp01(m_Time + deltaTime * m_Speed) : 1.f;
    m_InterpolatedValue = Easings::Interpolate(m_Time, m_Function);
}

}  // namespace Varnholt
