#pragma once
#include "framework/actor/EntityVitals.h"
#include "platform/core/Object.h"

namespace Varnholt {

class Player;

// The player's health and stamina. Running drains stamina, a jump takes a bite of it, and it
// refills a pause after the last drop, whatever caused the drop.
class PlayerVitals : public EntityVitals {
    HM_COMPONENT(PlayerVitals)

public:
    struct StaminaSettings {
        float InitialValue = 100;
        float DepletionSpeed = 12;  // per second of running
        float JumpStaminaTake = 10;
        float RegenPause = 3;   // seconds after the last drop
        float RegenSpeed = 25;  // per second
        void Reflect(platform::FieldVisitor& v);
    };

    static constexpr float kMaxStamina = 100;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void UpdateStamina();
    void OnStaminaChanged(float stamina);
    void OnJump();

    StaminaSettings m_StaminaStat;
    float m_NextAllowedStaminaRegen = 0;  // game time
    platform::Ref<Varnholt::Player> m_Player;
};

}  // namespace Varnholt
