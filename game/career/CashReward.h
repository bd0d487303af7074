#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

// The animated cash counter through which every change of the balance reaches the save record.
// Activating its object starts a count: coins burst out and fly to the cash display, and 1.3 s of
// real time later the pending amount is added to the record and saved, and the counter turns off.
//
// Amounts awarded while a count runs join its pending amount and are paid with it, each once.
class CashReward : public platform::Component {
    HM_COMPONENT(CashReward)

public:
    platform::Ref<platform::GameObject> pileOfCoins;  // children: the coin images, resting at scale 0
    platform::Ref<platform::GameObject> Target;       // the cash display; its parent pulses
    int coinsAmount = 0;
    std::vector<platform::Vector2> initialPos;
    std::vector<platform::Quaternion> initialRotation;
    bool deduction = false;  // a purchase: the coins burst out but do not fly
    int Cash = 0;            // pending; negative for a deduction

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds to the pending amount and starts a count unless one runs.
    void Award(int amount);
    bool counting() const { return isActiveAndEnabled(); }

private:
    platform::Routine PayOut();
};
