#pragma once
#include "framework/actor/EntityComponent.h"

namespace Varnholt {

class Player;

// An actor part of the player. Inside it, `Player` names this accessor.
class PlayerComponent : public EntityComponent {
    HM_COMPONENT(PlayerComponent)

public:
    Varnholt::Player* Player();

private:
    platform::Ref<Varnholt::Player> m_Player;
};

}  // namespace Varnholt
