#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

// The experience counter: as the cash counter, for the record's Xp, with quicker coins and no
// deduction mode.
class XpReward : public platform::Component {
    HM_COMPONENT(XpReward)

public:
    platform::Ref<platform::GameObject> pileOfCoins;
    platform::Ref<platform::GameObject> Target;  // the experience display; its parent's first child pulses
    std::vector<platform::Vector2> initialPos;
    std::vector<platform::Quaternion> initialRotation;
    int coinsAmount = 0;
    int Xp = 0;  // pending

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Award(int amount);
    bool counting() const { return isActiveAndEnabled(); }

private:
    platform::Routine PayOut();
};
