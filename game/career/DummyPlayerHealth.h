#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

class OnEnableLevel;

// The health of a job's sleeping figure: hurt below the threshold, it wakes at once.
class DummyPlayerHealth : public platform::Component {
    HM_COMPONENT(DummyPlayerHealth)

public:
    static constexpr int kFullHealth = 100;
    static constexpr int kWakeThreshold = 40;

    int health = kFullHealth;
    bool dead = false;
    platform::Ref<OnEnableLevel> level;

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;

    void deductHealth(int amount);
};
