/*
 * Shows the touch rig on a canvas: a disc for the stick's base, one for its knob and one for each
 * button of the layout. Applying a layout gives it to the current input system and rebuilds the
 * discs in the same order, so an index means the same button here and in the rig. LateUpdate then
 * copies the rig's positions and held states to the discs each frame while the rig is visible.
 * Fingers are handled by the rig, not here.
 */
#include "platform/input/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchCircle.h"
#include "platform/input/TouchRigCustomLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObject.h"

namespace platform {

namespace {
const bool registered =
    TypeRegistry::Add<TouchControls>()
        .Method("ApplyLayout", &TouchControls::ApplyLayout)
        .Method("ApplyPlayerLayout", &TouchControls::ApplyPlayerLayout)
        .done();

// The knob's size against the stick's travel.
constexpr float kKnobScale = 0.42f;
// At 320 dpi this comes to 12 * 320 / 160 = 24 pixels.
constexpr float kMinLabelDp = 12;
constexpr float kDpPerInch = 160;  // a density-independent pixel is 1/160 inch

Color Faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}
}  // namespace

TouchControls* TouchControls::Create(GameObject& canvas) {
    GameObject* object = UiObject::Create("TouchControls", &canvas);
    UiObject::Rect(*object).Stretch();
    return object->AddComponent<TouchControls>();
}

void TouchControls::Awake() {
    // Kept before the player's changes go in, so that applying them again starts from the authored
    // layout and does not stack them.
    authored_ = layout;
    ApplyPlayerLayout();
}

// Overwrites layout, so edits made to it since Awake are lost; ApplyLayout takes it as it stands.
void TouchControls::ApplyPlayerLayout() {
    layout = TouchRigCustomLayout::Applied(authored_);
    ApplyLayout();
}

TouchCircle* TouchControls::MakeCircle(const char* name, const std::string& label, float rimWidth) {
    GameObject* object = UiObject::Create(name, controls_.get());
    RectTransform& rect = UiObject::Rect(*object);
    // With both anchors at the parent's centre, the size delta is the full size and the anchored
    // position is the offset from that centre. Place relies on this.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* circle = object->AddComponent<TouchCircle>();
    circle->label = label;
    circle->rimWidth = rimWidth;
    circle->rimColor = rimColor;
    circle->labelColor = labelColor;
    return circle;
}

void TouchControls::ApplyLayout() {
    InputSystem* input = InputSystem::current();
    // Remembered even when null: the discs are still built, and LateUpdate applies the layout
    // again once an input system appears.
    appliedTo_ = input;
    if (input) input->SetRigLayout(layout);
    if (controls_) {
        controls_->SetActive(false);  // gone from the picture now, destroyed at the end of the frame
        Engine::current().Destroy(controls_.get());
    }
    buttons_.clear();

    GameObject* controls = UiObject::Create("Controls", &gameObject());
    UiObject::Rect(*controls).Stretch();
    controls_ = controls;
    stickBase_ = MakeCircle("StickBase", {}, 0.05f);
    stickKnob_ = MakeCircle("StickKnob", {}, 0.12f);
    // Unlabelled buttons get a disc as well, since leaving one out would shift the indices that
    // LateUpdate shares with the rig.
    for (const TouchButtonLayout& button : layout.buttons)
        buttons_.emplace_back(
            MakeCircle(button.label.empty() ? "Button" : button.label.c_str(), button.label, 0.07f));
}

// Finds the local radius by converting the centre and a point on the edge to the right of it. At 2
// screen pixels per unit, a radius of 80 pixels becomes 40 units and the size 80. If either point
// cannot be converted, the disc keeps its former place and size.
void TouchControls::Place(TouchCircle& circle, const RectTransform& frame, const Vector2& screenCentre,
                          float screenRadius) {
    Vector2 centre{0}, rim{0};
    if (!frame.ScreenToLocal(screenCentre, centre) ||
        !frame.ScreenToLocal(screenCentre + Vector2(screenRadius, 0), rim))
        return;
    RectTransform& rect = circle.rectTransform();
    const float radius = glm::length(rim - centre);
    rect.SetSizeDelta(Vector2(radius * 2));
    // The converted point is relative to the frame's own origin, which need not be its centre, so
    // the centre is subtracted to suit the anchors.
    rect.SetAnchoredPosition(centre - frame.rect().center());
}

void TouchControls::LateUpdate() {
    InputSystem* input = InputSystem::current();
    // Comes before the null check so that the loss of an input system is noted too.
    if (input != appliedTo_) ApplyLayout();
    if (!input || !controls_) return;
    // 12 dp: the smallest a phone reads, whatever the rig's scale.
    const float minLabelPixels = kMinLabelDp * Screen::dpi() / kDpPerInch;
    for (const Ref<TouchCircle>& button : buttons_)
        if (button) button->minLabelPixels = minLabelPixels;
    const bool show = input->rigVisible();
    // Hides the child holding the discs, not this component's own object, so this method can bring
    // them back.
    if (controls_->activeSelf() != show) controls_->SetActive(show);
    if (!show) return;

    // The canvas is brought up to date first because Place converts points through the frame's
    // rectangle.
    if (Canvas* canvas = GetComponentInParent<Canvas>()) canvas->UpdateLayout();
    const RectTransform& frame = UiObject::Rect(*controls_);
    TouchRig& rig = input->rig();
    // Must precede the reads below, which take the stick's and buttons' places from this layout.
    rig.Layout(Screen::safeArea(), Screen::dpi());

    const TouchStick& stick = rig.stick();
    const float stickAlpha = stick.active() ? 1.f : idleAlpha;
    Place(*stickBase_, frame, stick.baseCenter(), stick.radius);
    Place(*stickKnob_, frame, stick.knob(), stick.radius * kKnobScale);
    stickBase_->color = Faded(stickBaseColor, stickAlpha);
    stickBase_->rimColor = Faded(rimColor, stickAlpha);
    stickKnob_->color = Faded(stick.active() ? pressedColor : knobColor, stickAlpha);
    stickKnob_->rimColor = Faded(rimColor, stickAlpha);

    // Bounded by both counts, as the rig's layout can also be set directly through the input
    // system.
    for (size_t i = 0; i < buttons_.size() && i < rig.buttonCount(); ++i) {
        TouchCircle& circle = *buttons_[i];
        Place(circle, frame, rig.ButtonCenter(i), rig.ButtonRadius(i));
        circle.color = rig.ButtonHeld(i) ? pressedColor : buttonColor;
    }
}

// After Awake the layout visited here includes the player's changes; the authored copy is not
// visited.
void TouchControls::Reflect(FieldVisitor& v) {
    Field(v, "layout", layout);
    Field(v, "buttonColor", buttonColor);
    Field(v, "pressedColor", pressedColor);
    Field(v, "rimColor", rimColor);
    Field(v, "labelColor", labelColor);
    Field(v, "stickBaseColor", stickBaseColor);
    Field(v, "knobColor", knobColor);
    Field(v, "idleAlpha", idleAlpha);
}

}  // namespace platform
