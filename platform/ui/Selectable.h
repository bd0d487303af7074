#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

// Tints of a widget per state, multiplied by `colorMultiplier`, cross-faded over `fadeDuration`
// seconds of unscaled time.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1};
    Color pressedColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    Color selectedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1};
    Color disabledColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 128.0f / 255};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    void Reflect(FieldVisitor& v);
};

// Base of widgets the player presses: interactable unless switched off here or by an enclosing
// canvas group, with colour transitions on its target graphic for hover, press and disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // found on the object when left empty

    // Interactable, and no enclosing canvas group forbids it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of `interactable` and of enclosing groups.
    void Update() override;
    void Reflect(FieldVisitor& v) override;

protected:
    void DoStateTransition(bool instant);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace platform

HM_ENUM_NAMES(platform::Selectable::Transition, "None", "ColorTint");
