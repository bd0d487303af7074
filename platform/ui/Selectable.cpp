/*
 * Keeps hover and press as two flags and derives the visible state from them and from
 * interactability. Pointer events start a transition at once; Update compares the derived state
 * with shown_ to catch changes that come without an event. DoStateTransition records the state and
 * fades the target graphic to its tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::AddAbstract<Selectable>().done();
}

void ColorBlock::Reflect(FieldVisitor& v) {
    Field(v, "normalColor", normalColor);
    Field(v, "highlightedColor", highlightedColor);
    Field(v, "pressedColor", pressedColor);
    Field(v, "selectedColor", selectedColor);
    Field(v, "disabledColor", disabledColor);
    Field(v, "colorMultiplier", colorMultiplier);
    Field(v, "fadeDuration", fadeDuration);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order is the priority: disabled hides a press, and a press hides hover. A pointer held down
// and moved off the widget still shows Pressed, since leaving clears only the hover flag.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(bool instant) {
    // Recorded before the early return, so widgets without a tint don't start a transition on each
    // Update.
    shown_ = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color tint = colors.normalColor;
    switch (shown_) {
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    // The multiplier scales alpha as well: at 2, an alpha of 0.25 becomes 0.5.
    const float m = colors.colorMultiplier;
    targetGraphic->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m},
                                  instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left || !IsInteractable()) return;
    pointerDown_ = true;
    DoStateTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Interactability isn't tested on release, or a widget switched off while held would show as
    // pressed when switched on again.
    if (data.button != PointerEventData::Button::Left) return;
    pointerDown_ = false;
    DoStateTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    DoStateTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    DoStateTransition(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    DoStateTransition(true);
}

void Selectable::OnDisable() {
    // Both flags are cleared so that an interrupted press or hover doesn't return on enabling. The
    // colour is set directly instead of through a fade.
    pointerInside_ = false;
    pointerDown_ = false;
    if (targetGraphic && transition == Transition::ColorTint)
        targetGraphic->canvasRenderer().SetColor(colors.normalColor);
}

void Selectable::Update() {
    if (currentSelectionState() != shown_) DoStateTransition(false);
}

void Selectable::Reflect(FieldVisitor& v) {
    Field(v, "interactable", interactable);
    Field(v, "transition", transition);
    Field(v, "colors", colors);
    Field(v, "targetGraphic", targetGraphic);
}

}  // namespace platform
