#pragma once
#include "framework/world/SurfaceEffects.h"
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// Marks an object whose hits always show one kind of effect, whatever the hitter asked for.
class CheckSurface : public platform::Component {
    HM_COMPONENT(CheckSurface)

public:
    Varnholt::Surfaces::SurfaceEffects effectType = Varnholt::Surfaces::SurfaceEffects::SoftFootstep;

    void Reflect(platform::FieldVisitor& v) override;
};
