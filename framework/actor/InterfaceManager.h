#pragma once
#include "platform/core/Component.h"

namespace Varnholt {

class Player;

// The root of the heads-up display as the game manager sees it: bound to the player each time the
// gameplay scene loads. The display's root component derives from it.
class InterfaceManager : public platform::Component {
    HM_COMPONENT(InterfaceManager)

public:
    virtual void AttachToPlayer(Player& player) = 0;
};

}  // namespace Varnholt
