#pragma once
#include "framework/world/SurfaceEffects.h"
#include "platform/core/Component.h"

namespace Varnholt::Surfaces {

// Casts a ray along its object's forward axis and plays a surface effect where it lands: for set
// pieces bound to authored events, and for trying surfaces from the console.
class ImpactProbe : public platform::Component {
    HM_COMPONENT(ImpactProbe)

public:
    SurfaceEffects m_Effect = SurfaceEffects::BulletHit;
    float m_Range = 100;  // metres
    float m_Volume = 1;

    void Reflect(platform::FieldVisitor& v) override;
    // Nothing when the ray meets nothing.
    void Fire();
};

}  // namespace Varnholt::Surfaces
