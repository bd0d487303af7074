#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/TouchRigLayout.h"

namespace platform {

class InputSystem;
class RectTransform;
class TouchCircle;

// The on-screen rig as UI: one round widget per control of the input system's touch rig, placed
// and lit from the rig every frame, shown while the player plays by touch and hidden while a
// keyboard, mouse or controller is in use or a full-screen UI (FullScreenUi) is open. Put it on a stretched object last under the HUD canvas,
// so the controls draw over the rest. The rig itself (which finger holds what) lives in the input
// system; this draws it and hands it the authored layout.
class TouchControls : public Component {
    HM_COMPONENT(TouchControls)

public:
    TouchRigLayout layout = TouchRigLayout::Default();   // the controls and where they sit
    Color buttonColor{0.06f, 0.07f, 0.09f, 0.42f};   // a button at rest
    Color pressedColor{0.96f, 0.72f, 0.22f, 0.62f};  // held, or latched on
    Color rimColor{1, 1, 1, 0.5f};
    Color labelColor{1, 1, 1, 0.9f};
    Color stickBaseColor{0.06f, 0.07f, 0.09f, 0.32f};
    Color knobColor{1, 1, 1, 0.5f};
    float idleAlpha = 0.55f;  // the stick's resting hint is fainter than a held stick

    // A stretched rig object as the last child of `canvas`.
    static TouchControls* Create(GameObject& canvas);

    void Awake() override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

    // Hands `layout` to the input system again and rebuilds the widgets (after a change at run time).
    void ApplyLayout();
    // The authored layout with the player's moves and sizes on it (TouchRigCustomLayout), applied.
    void ApplyPlayerLayout();
    const TouchRigLayout& authoredLayout() const { return authored_; }

private:
    TouchCircle* MakeCircle(const char* name, const std::string& label, float rimWidth);
    void Place(TouchCircle& circle, const RectTransform& frame, const Vector2& screenCentre,
               float screenRadius);

    Ref<GameObject> controls_;
    Ref<TouchCircle> stickBase_;
    Ref<TouchCircle> stickKnob_;
    std::vector<Ref<TouchCircle>> buttons_;
    InputSystem* appliedTo_ = nullptr;
    TouchRigLayout authored_;  // `layout` as the scene gave it, before the player's changes
};

}  // namespace platform
