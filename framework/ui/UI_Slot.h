/*
 * Declares the slot widget, whose pointer state and selection are two independent values. Pointer
 * handlers and Select or Deselect change the flags, and RefreshState turns them into a tint and a
 * message. A group or other owner listens to PointerDown and PointerUp and decides about selection
 * itself, since a press alone does not select the slot.
 */
#pragma once
#include "framework/actor/Message.h"
#include "framework/actor/SoundPlayer.h"
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

namespace Varnholt::UserInterface {

// A selectable, pressable slot widget: tints its graphic by state and tells its listeners about
// presses.
class UI_Slot : public UserInterfaceBehaviour,
                public platform::IPointerEnterHandler,
                public platform::IPointerExitHandler,
                public platform::IPointerDownHandler,
                public platform::IPointerUpHandler {
    HM_COMPONENT(UI_Slot)

public:
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2 };
    struct Transition {
        platform::Color NormalColor{0.5f, 0.5f, 0.5f, 1};
        platform::Color HighlightedColor{0.5f, 0.5f, 0.5f, 1};
        platform::Color PressedColor{0.5f, 0.5f, 0.5f, 1};
        float FadeDuration = 0.1f;  // seconds, on unscaled time
        void Reflect(platform::FieldVisitor& v);
    };

    Message<UI_Slot&> Refresh;
    Message<UI_Slot&, platform::PointerEventData&> PointerDown;
    Message<UI_Slot&, platform::PointerEventData&> PointerUp;
    // Sent on every refresh, even when the state is the same as before, so a listener should not
    // count messages as transitions.
    Message<State> StateChanged;

    // Follows the pointer only; a selected slot can report Normal while it shows the highlighted
    // tint.
    State CurrentState() const { return m_State; }
    bool Selected() const { return m_Selected; }

    virtual void Select();
    virtual void Deselect();

    void OnPointerEnter(platform::PointerEventData& data) override;
    void OnPointerExit(platform::PointerEventData& data) override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void RefreshState(State state);

    platform::Ref<platform::Graphic> _Graphic;
    Transition m_Transition;
    SoundPlayer m_PointerDownAudio;

private:
    State m_State = State::Normal;
    // Kept apart from m_State so that a press survives the pointer leaving the slot: OnPointerExit
    // reads it to stay in Pressed.
    bool m_Pressed = false;
    bool m_Selected = false;
    bool m_PointerHovering = false;
};

}  // namespace Varnholt::UserInterface

HM_ENUM_NAMES(Varnholt::UserInterface::UI_Slot::State, "Normal", "Highlighted", "Pressed");
