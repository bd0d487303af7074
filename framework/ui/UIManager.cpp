/*
 * Ties the display's elements to a player and reports pointer presses. AttachToPlayer wakes the
 * canvas, gathers the elements, stores the player and then notifies the elements in two passes.
 * Update sends PointerDown on a frame where a press begins.
 */
#include "framework/ui/UIManager.h"

#include "framework/actor/Player.h"
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UIManager>().done();

// Left mouse button or first touch; further fingers put down while the first is held do not count.
bool PrimaryPointerWentDown() {
    if (platform::Input::GetMouseButtonDown(0)) return true;
    return platform::Input::touchCount() > 0 &&
           platform::Input::GetTouch(0).phase == platform::Touch::Phase::Began;
}
}  // namespace

Varnholt::Player* UIManager::Player() const { return m_Player.get(); }

void UIManager::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Canvas", m_Canvas);
    Field(v, "m_AutoMoveKey", m_AutoMoveKey);
    Field(v, "m_MainFont", m_MainFont);
}

void UIManager::AttachToPlayer(Varnholt::Player& player) {
    if (!m_Canvas || !m_Canvas->isActiveAndEnabled()) {
        if (m_Canvas) m_Canvas->SetEnabled(true);
        gameObject().SetActive(true);
    }
    // The search runs on the first attachment only; later ones notify the same list again.
    if (!m_Collected) {
        std::vector<UserInterfaceBehaviour*> found;
        gameObject().GetComponentsInChildren(found, true);
        for (UserInterfaceBehaviour* behaviour : found) m_UIBehaviours.emplace_back(behaviour);
        m_Collected = true;
    }
    // Stored before the callbacks, so an element calling Player() from OnAttachment gets the new
    // player.
    m_Player = &player;
    for (auto& behaviour : m_UIBehaviours)
        if (behaviour) behaviour->OnAttachment();
    // A separate pass: by now OnAttachment has run on the whole list, so elements can rely on one
    // another's setup here.
    for (auto& behaviour : m_UIBehaviours)
        if (behaviour) behaviour->OnPostAttachment();
}

void UIManager::Update() {
    if (PrimaryPointerWentDown()) PointerDown.Send();
}

}  // namespace Varnholt::UserInterface
