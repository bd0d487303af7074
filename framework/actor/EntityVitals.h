#pragma once
#include "framework/actor/GenericVitals.h"

namespace Varnholt {

// The vitals of an actor that falls. Landings are heard but cost no health in this game.
class EntityVitals : public GenericVitals {
    HM_COMPONENT(EntityVitals)

public:
    struct FallImpactModule {
        bool Enabled = true;
        float MinFallSpeed = 12;    // metres per second
        float FatalFallSpeed = 30;  // metres per second
        void Reflect(platform::FieldVisitor& v);
    };

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;

private:
    void OnFallImpact(float) {}

    FallImpactModule m_FallDamage;
};

}  // namespace Varnholt
