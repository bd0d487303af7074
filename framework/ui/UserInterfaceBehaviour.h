#pragma once
#include "platform/core/Component.h"

namespace Varnholt {
class Player;
namespace Items {
class Inventory;
}
}  // namespace Varnholt

namespace Varnholt::UserInterface {

class UIManager;

// The base of every element of the heads-up display. Elements are inert until the root attaches
// them to a player; they then talk to it only through its event members.
class UserInterfaceBehaviour : public platform::Component {
    HM_COMPONENT(UserInterfaceBehaviour)

public:
    // The root: looked up among the children first, then among the parents, and kept.
    Varnholt::UserInterface::UIManager* UIManager();
    // The root's player, or none without a root.
    Varnholt::Player* Player();
    Items::Inventory* PlayerStorage();

    virtual void OnAttachment() {}
    virtual void OnPostAttachment() {}

private:
    platform::Ref<Varnholt::UserInterface::UIManager> m_UIManager;
};

}  // namespace Varnholt::UserInterface
