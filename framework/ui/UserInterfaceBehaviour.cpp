/*
 * Gives interface elements a lazy route to shared objects: element to root, root to player, player
 * to inventory. Each step passes null on when the one before it found nothing, so callers must
 * check the result.
 */
#include "framework/ui/UserInterfaceBehaviour.h"

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/ui/UIManager.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::AddAbstract<UserInterfaceBehaviour>().done();
}

UIManager* UserInterfaceBehaviour::UIManager() {
    // Only a successful lookup is kept; after a miss the next call searches again.
    if (!m_UIManager) m_UIManager = GetComponentInChildren<Varnholt::UserInterface::UIManager>(true);
    if (!m_UIManager) m_UIManager = GetComponentInParent<Varnholt::UserInterface::UIManager>(true);
    return m_UIManager.get();
}

Player* UserInterfaceBehaviour::Player() {
    Varnholt::UserInterface::UIManager* root = UIManager();
    return root ? root->Player() : nullptr;
}

Items::Inventory* UserInterfaceBehaviour::PlayerStorage() {
    Varnholt::Player* player = Player();
    return player ? player->Inventory().get() : nullptr;
}

}  // namespace Varnholt::UserInterface
