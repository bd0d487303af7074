#pragma once
#include "framework/actor/Curve.h"
#include "platform/physics/LayerMask.h"

namespace Varnholt::Equipment {

// The tuning groups of a hitscan gun's shot.
class GunSettings {
public:
    // What a ray's hit does at a distance: damage and push fall off along the curve.
    class HitscanImpact {
    public:
        float m_MaxDamage = 15;
        float m_MaxImpulse = 15;
        // Factor over the fraction of the maximum distance: full up close, half at 0.8, none at the end.
        Curve m_DistanceCurve = DefaultDistanceCurve();
        float m_MaxDistance = 150;  // metres

        float MaxDistance() const { return m_MaxDistance; }
        float GetDamageAtDistance(float distance) const { return ApplyCurveToValue(m_MaxDamage, distance); }
        float GetImpulseAtDistance(float distance) const { return ApplyCurveToValue(m_MaxImpulse, distance); }
        float ApplyCurveToValue(float value, float distance) const;

        void Reflect(platform::FieldVisitor& v);

    private:
        static Curve DefaultDistanceCurve();
    };

    class Shooting {
    public:
        platform::LayerMask RayMask = platform::LayerMask::kDefaultRaycastLayers;
        int RayCount = 1;      // rays per shot (pellets)
        float RaySpread = 1;   // degrees, the handler's equipment spread factor
        // Spread factor over the fraction of a magazine fired in the current series.
        Curve SpreadOverTime = Curve::Linear(0, 0.8f, 1, 1);
        HitscanImpact RayImpact;

        void Reflect(platform::FieldVisitor& v);
    };
};

}  // namespace Varnholt::Equipment
