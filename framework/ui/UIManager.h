#pragma once
#include <vector>

#include "framework/actor/Activity.h"
#include "framework/actor/InterfaceManager.h"
#include "framework/actor/Message.h"
#include "framework/actor/Value.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Canvas.h"

namespace Varnholt::UserInterface {

class UserInterfaceBehaviour;

// The root of the heads-up display, on its canvas. The framework's game manager attaches it to the
// player when the gameplay scene loads; it then attaches every element under it.
class UIManager : public InterfaceManager {
    HM_COMPONENT(UIManager)

public:
    // A slot or an item is being dragged.
    Value<bool> Dragging{false};
    Value<bool> DraggingItem{false};
    // The screen was touched this frame.
    Message<> PointerDown;
    Activity OnConsoleOpened;
    // The item wheel is open; its start and stop conditions belong to the wheel.
    Activity ItemWheel;

    Varnholt::Player* Player() const;
    platform::KeyCode AutoMoveKey() const { return m_AutoMoveKey; }
    const std::string& MainFont() const { return m_MainFont; }
    const std::vector<platform::Ref<UserInterfaceBehaviour>>& Behaviours() const { return m_UIBehaviours; }

    void AttachToPlayer(Varnholt::Player& player) override;

    void Reflect(platform::FieldVisitor& v) override;
    void Update() override;

private:
    platform::Ref<Varnholt::Player> m_Player;
    platform::Ref<platform::Canvas> m_Canvas;
    platform::KeyCode m_AutoMoveKey = platform::KeyCode::None;
    // The text widgets have one family; this names its style for code-made labels.
    std::string m_MainFont;
    std::vector<platform::Ref<UserInterfaceBehaviour>> m_UIBehaviours;
    bool m_Collected = false;
};

}  // namespace Varnholt::UserInterface
