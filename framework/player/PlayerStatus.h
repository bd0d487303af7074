#pragma once
#include "framework/actor/PlayerComponent.h"
#include "platform/core/Math.h"

namespace Varnholt {

// The player's run-time state as fields, so that the console and the inspector can read it
// ("get Player PlayerStatus.IsGrounded"). The fields are filled whenever they are read, so the
// readout costs nothing per frame; writing them changes nothing.
class PlayerStatus : public PlayerComponent {
    HM_COMPONENT(PlayerStatus)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnStep() { ++m_Steps; }
    void OnFallImpact(float speed);

    bool m_IsGrounded = false;
    platform::Vector3 m_Velocity{0};
    float m_HorizontalSpeed = 0;
    bool m_Walk = false, m_Run = false, m_Crouch = false, m_Prone = false, m_Jump = false, m_Aim = false;
    float m_MoveCycle = 0;
    float m_Stamina = 0;
    platform::Vector3 m_LookDirection{0};
    int m_Steps = 0;
    int m_Landings = 0;
    float m_LastFallImpact = 0;
    bool m_Registered = false;
};

}  // namespace Varnholt
