#pragma once
#include "framework/actor/PlayerComponent.h"

namespace Varnholt {

// Turns the named controls into the player's input values and requests, once per frame. It keeps
// no state: whether a request takes effect is for the tryers of the movement and equipment parts.
class PlayerInput_PC : public PlayerComponent {
    HM_COMPONENT(PlayerInput_PC)

public:
    void Update() override;

private:
    void MoveAndLook(Varnholt::Player& player);
    void Movement(Varnholt::Player& player);
    void Equipment(Varnholt::Player& player);
};

}  // namespace Varnholt
