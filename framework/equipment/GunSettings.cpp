/*
 * Scales a gun's damage and push by distance, and exposes the shot's tuning to the visitor under
 * fixed names.
 */
#include "framework/equipment/GunSettings.h"

#include <algorithm>
#include <cmath>

namespace Varnholt::Equipment {

float GunSettings::HitscanImpact::ApplyCurveToValue(float value, float distance) const {
    const float maxDistance = std::abs(m_MaxDistance);
    // A gun that reaches nowhere hits nothing; this keeps the fraction finite.
    if (!(maxDistance > 0)) return 0;
    // With the default curve and limits, a hit at 120 of 150 metres gives the fraction 0.8, the
    // factor 0.5 and so 7.5 of 15 damage; past 150 the clamp holds the fraction at 1 and the
    // result at 0.
    return value * m_DistanceCurve.Evaluate(std::clamp(distance, 0.f, maxDistance) / maxDistance);
}

Curve GunSettings::HitscanImpact::DefaultDistanceCurve() {
    // Straight segments: the slopes of (0, 1)-(0.8, 0.5) and (0.8, 0.5)-(1, 0).
    constexpr float near = -0.625f, far = -2.5f;
    // The middle key arrives with one slope and leaves with the other, which makes the corner at
    // 0.8.
    return Curve({{0, 1, near, near}, {0.8f, 0.5f, near, far}, {1, 0, far, far}});
}

void GunSettings::HitscanImpact::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_MaxDamage", m_MaxDamage);
    Field(v, "m_MaxImpulse", m_MaxImpulse);
    Field(v, "m_DistanceCurve", m_DistanceCurve);
    Field(v, "m_MaxDistance", m_MaxDistance);
}

void GunSettings::Shooting::Reflect(platform::FieldVisitor& v) {
    Field(v, "RayMask", RayMask);
    Field(v, "RayCount", RayCount);
    Field(v, "RaySpread", RaySpread);
    Field(v, "SpreadOverTime", SpreadOverTime);
    Field(v, "RayImpact", RayImpact);
}

}  // namespace Varnholt::Equipment
