/*
 * Turns pointer events and selection into one visible state for a slot. The handlers record
 * hovering and pressing in flags, choose a state and pass it to RefreshState, which picks the
 * tint, starts the colour fade and notifies StateChanged. Selection is kept apart from the pointer
 * state and overrides its tint.
 */
#include "framework/ui/UI_Slot.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_Slot>().done();
}

void UI_Slot::Transition::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "NormalColor", NormalColor);
    platform::Field(v, "HighlightedColor", HighlightedColor);
    platform::Field(v, "PressedColor", PressedColor);
    platform::Field(v, "FadeDuration", FadeDuration);
}

void UI_Slot::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "_Graphic", _Graphic);
    platform::Field(v, "m_Transition", m_Transition);
    platform::Field(v, "m_PointerDownAudio", m_PointerDownAudio);
}

void UI_Slot::OnEnable() {
    if (!_Graphic) _Graphic = GetComponent<platform::Graphic>();
    // Sets the tint directly, without a fade and without sending StateChanged.
    if (_Graphic) _Graphic->canvasRenderer().SetColor(m_Transition.NormalColor);
}

void UI_Slot::OnDisable() {
    if (_Graphic) _Graphic->canvasRenderer().SetColor({1, 1, 1, 1});
}

void UI_Slot::RefreshState(State state) {
    m_State = state;
    platform::Color target = m_Transition.NormalColor;
    if (state == State::Pressed) target = m_Transition.PressedColor;
    if (state == State::Highlighted) target = m_Transition.HighlightedColor;
    // Tested last so that it wins: a selected slot that is being pressed shows HighlightedColor,
    // while m_State and the message still say Pressed.
    if (m_Selected) target = m_Transition.HighlightedColor;
    if (_Graphic) _Graphic->CrossFadeColor(target, m_Transition.FadeDuration, true, true);
    StateChanged.Send(state);
}

void UI_Slot::Select() {
    m_Selected = true;
    // The pointer state stays the same; the call is needed to apply the selected tint, and it
    // sends StateChanged again with the old value.
    RefreshState(m_State);
}

void UI_Slot::Deselect() {
    m_Selected = false;
    RefreshState(m_PointerHovering ? State::Highlighted : State::Normal);
}

void UI_Slot::OnPointerEnter(platform::PointerEventData&) {
    m_PointerHovering = true;
    // While the button is held, coming back over the slot must not replace the pressed look.
    if (!m_Pressed) RefreshState(State::Highlighted);
}

void UI_Slot::OnPointerExit(platform::PointerEventData&) {
    m_PointerHovering = false;
    RefreshState(m_Pressed ? State::Pressed : State::Normal);
}

void UI_Slot::OnPointerDown(platform::PointerEventData& data) {
    if (data.button != platform::PointerEventData::Button::Left) return;
    m_Pressed = true;
    RefreshState(State::Pressed);
    m_PointerDownAudio.Play2D(ItemSelection::Method::RandomExcludeLast, 1);
    PointerDown.Send(*this, data);
}

void UI_Slot::OnPointerUp(platform::PointerEventData& data) {
    m_Pressed = false;
    const platform::GameObject* over = data.pointerEnter.get();
    // The pointer may be over a child such as an icon or label, which counts as being over the
    // slot.
    const bool overThis = over && (over == &gameObject() || over->IsChildOf(&gameObject()));
    RefreshState(overThis ? State::Highlighted : State::Normal);
    // Sent after the state is settled, so a listener that selects the slot here applies its tint
    // on top of the release state.
    PointerUp.Send(*this, data);
}

}  // namespace Varnholt::UserInterface
