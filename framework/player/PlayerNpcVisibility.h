#pragma once
#include "framework/actor/PlayerComponent.h"
#include "platform/npc/NpcVisibility.h"

namespace Varnholt {

// Tells the agents how the player holds itself: the stance of the player's NpcVisibility follows
// crouching and lying prone, so they see a crouching player from nearer and aim lower at it. The
// light stays full until something measures the light around the player.
class PlayerNpcVisibility : public PlayerComponent {
    HM_COMPONENT(PlayerNpcVisibility)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateStance();

    float m_CrouchStance = 0.6f;  // share of the standing view range and height, crouched
    float m_ProneStance = 0.3f;   // lying prone
    platform::Ref<platform::NpcVisibility> m_Visibility;
    bool m_Registered = false;
};

}  // namespace Varnholt
