#pragma once
#include "framework/actor/DamageResistance.h"
#include "framework/actor/EntityComponent.h"
#include "framework/actor/GenericStatData.h"

namespace Varnholt {

struct DamageInfo;

// An actor's health: the tryer of its ChangeHealth, with resistances by kind of damage, and a
// refill that starts a pause after the last hit. Health runs from 0 (dead: nothing changes it any
// more) to 100.
class GenericVitals : public EntityComponent {
    HM_COMPONENT(GenericVitals)

public:
    static constexpr float kMaxHealth = 100;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    bool Try_ChangeHealth(const DamageInfo& change);
    const GenericStatData& HealthStat() const { return m_HealthStat; }

protected:
    GenericStatData m_HealthStat;
    DamageResistance m_DamageResistance;

private:
    void Regenerate();

    float m_HealthReadout = 0;  // the console's view of the actor's health
};

}  // namespace Varnholt
