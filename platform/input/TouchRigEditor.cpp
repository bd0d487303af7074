/*
 * Lets the player drag and resize the touch controls on a private TouchRig, leaving the scene's
 * rig alone until this component is disabled. Load lays the stored changes over the authored
 * layout and has the private rig turn the result into pixels; Place then moves one circle per
 * control to match. A drag edits the shown layout live and is stored when it ends, while a resize
 * goes to the store first and comes back through Load. Index 0 means the stick everywhere, so
 * button i of the layout is control i + 1.
 */
#include "platform/input/TouchRigEditor.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/TouchCircle.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchRigCustomLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiObject.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<TouchRigEditor>()
                            .Method("Bigger", &TouchRigEditor::Bigger)
                            .Method("Smaller", &TouchRigEditor::Smaller)
                            .Method("ResetLayout", &TouchRigEditor::ResetLayout)
                            .done();

// The rig in the scene, if there is one (the main menu has none).
TouchControls* SceneRig() {
    return Engine::exists() ? Engine::current().FindObjectOfType<TouchControls>(true) : nullptr;
}
}  // namespace

void TouchRigEditor::Reflect(FieldVisitor& v) {
    Field(v, "sizeStep", sizeStep);
    Field(v, "controlColor", controlColor);
    Field(v, "selectedColor", selectedColor);
}

// Starts from the authored layout, not the rig's current one, because Load multiplies the stored
// sizes in: a 10 mm button at 1.2 would otherwise go from 12 to 14.4 mm.
void TouchRigEditor::OnEnable() {
    const TouchControls* rig = SceneRig();
    authored_ = rig ? rig->authoredLayout() : TouchRigLayout::Default();
    selected_ = -1;
    Load();
    Build();
}

// The scene's rig picks up the stored changes here.
void TouchRigEditor::OnDisable() {
    if (TouchControls* rig = SceneRig()) rig->ApplyPlayerLayout();
}

// Rebuilds the shown layout from the store, so a drag that has not ended is dropped. Layout must
// follow SetLayout, as centres and radii are read in pixels.
void TouchRigEditor::Load() {
    shown_ = TouchRigCustomLayout::Applied(authored_);
    dragMm_ = Vector2(0);
    rig_.SetLayout(shown_);
    rig_.Layout(Screen::safeArea(), Screen::dpi());
}

// Fills `ids_` and `circles_` in the same order, stick first, because the other methods use one
// index for both. Moves and sizes never change the number of controls, so OnEnable is the only
// caller.
void TouchRigEditor::Build() {
    for (const Ref<TouchCircle>& circle : circles_)
        if (circle) Engine::current().Destroy(&circle->gameObject());
    circles_.clear();
    ids_ = {TouchRigCustomLayout::kStick};
    std::vector<std::string> labels = {"MOVE"};
    for (const TouchButtonLayout& button : shown_.buttons) {
        ids_.push_back(TouchRigCustomLayout::IdOf(button));
        labels.push_back(button.label);
    }
    for (const std::string& label : labels) {
        GameObject* object = UiObject::Create("Control", &gameObject());
        // Anchored to the middle of the parent, which is why Place measures positions from the
        // frame's centre.
        UiObject::Rect(*object).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto* circle = object->AddComponent<TouchCircle>();
        circle->label = label;
        circle->raycastTarget = false;  // the editor's own area takes the pointer
        circles_.push_back(circle);
    }
    Place();
}

Vector2 TouchRigEditor::Centre(size_t index) const {
    return index == 0 ? rig_.stick().restCenter : rig_.ButtonCenter(index - 1);
}

float TouchRigEditor::Radius(size_t index) const {
    return index == 0 ? rig_.stick().radius : rig_.ButtonRadius(index - 1);
}

void TouchRigEditor::Place() {
    // The conversions below depend on the frame's rectangle, so the canvas is laid out first.
    if (Canvas* canvas = GetComponentInParent<Canvas>()) canvas->UpdateLayout();
    const RectTransform* frame = gameObject().GetComponent<RectTransform>();
    if (!frame) return;
    for (size_t i = 0; i < circles_.size(); ++i) {
        TouchCircle* circle = circles_[i].get();
        if (!circle) continue;
        Vector2 centre{0}, rim{0};
        // A second point on the rim carries the radius into local units. With 2 pixels to a unit,
        // a 40 pixel radius comes out as 20 units and the circle is made 40 wide. A control whose
        // points cannot be converted keeps its last place.
        if (!frame->ScreenToLocal(Centre(i), centre) || !frame->ScreenToLocal(Centre(i) + Vector2(Radius(i), 0), rim))
            continue;
        RectTransform& rect = circle->rectTransform();
        rect.SetSizeDelta(Vector2(glm::length(rim - centre) * 2));
        rect.SetAnchoredPosition(centre - frame->rect().center());
        circle->color = static_cast<int>(i) == selected_ ? selectedColor : controlColor;
    }
}

void TouchRigEditor::LateUpdate() {
    // A turned phone or a resized window moves the controls with it.
    rig_.Layout(Screen::safeArea(), Screen::dpi());
    // Runs even when the rig's layout is unchanged, so the circles also follow changes in the
    // frame itself.
    Place();
}

// Picks the nearest centre among the circles that contain the point, in plain pixels and without
// the margin the rig gives its buttons. On a tie the lower index wins.
int TouchRigEditor::ControlAt(const Vector2& screen) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < ids_.size(); ++i) {
        const float distance = glm::length(screen - Centre(i));
        if (distance > Radius(i) || (best >= 0 && distance >= bestDistance)) continue;
        best = static_cast<int>(i);
        bestDistance = distance;
    }
    return best;
}

int TouchRigEditor::IndexOf(const std::string& id) const {
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) return static_cast<int>(i);
    return -1;
}

void TouchRigEditor::OnPointerDown(PointerEventData& data) {
    // A press outside every circle gives -1 and clears the selection, after which dragging and
    // resizing do nothing.
    selected_ = ControlAt(data.position);
    dragMm_ = Vector2(0);
    Place();
}

// At 8 pixels per millimetre a 16 pixel drag is 2 mm. The shown offset takes it at once so the
// circle follows the finger, and `dragMm_` sums the same steps for OnEndDrag to store.
void TouchRigEditor::OnDrag(PointerEventData& data) {
    if (selected_ < 0 || rig_.pixelsPerMm() <= 0) return;
    const Vector2 deltaMm = data.delta / rig_.pixelsPerMm();
    dragMm_ += deltaMm;
    Vector2& offset = selected_ == 0 ? shown_.stickOffsetMm : shown_.buttons[selected_ - 1].offsetMm;
    offset += deltaMm;
    rig_.SetLayout(shown_);
    rig_.Layout(Screen::safeArea(), Screen::dpi());
    Place();
}

void TouchRigEditor::OnEndDrag(PointerEventData&) {
    // Kept once, when the finger lifts: the store is written on every change.
    if (selected_ >= 0 && dragMm_ != Vector2(0)) TouchRigCustomLayout::Move(authored_, ids_[selected_], dragMm_);
    dragMm_ = Vector2(0);
}

// One event is one step, however large the scroll delta.
void TouchRigEditor::OnScroll(PointerEventData& data) {
    if (data.scrollDelta.y > 0) Bigger();
    if (data.scrollDelta.y < 0) Smaller();
}

void TouchRigEditor::Bigger() {
    Resize(sizeStep);
}

void TouchRigEditor::Smaller() {
    Resize(-sizeStep);
}

// Works out the present factor from the two radii and adds the step: 12 mm shown over 10 mm
// authored is 1.2, and a step of 0.1 stores 1.3. Load then reads it back clamped, so the circle
// shows what was really kept.
void TouchRigEditor::Resize(float step) {
    if (selected_ < 0) return;
    const float authoredRadius =
        selected_ == 0 ? authored_.stickRadiusMm : authored_.buttons[selected_ - 1].radiusMm;
    const float shownRadius = selected_ == 0 ? shown_.stickRadiusMm : shown_.buttons[selected_ - 1].radiusMm;
    // Guards the division below.
    if (authoredRadius <= 0) return;
    TouchRigCustomLayout::Resize(ids_[selected_], shownRadius / authoredRadius + step);
    const int keep = selected_;
    Load();
    selected_ = keep;
    Place();
}

// The circles and the selection stay, since only places and sizes change.
void TouchRigEditor::ResetLayout() {
    TouchRigCustomLayout::Reset(authored_);
    Load();
    Place();
}

std::string TouchRigEditor::selected() const {
    return selected_ >= 0 ? ids_[selected_] : std::string();
}

// An unknown id gives the origin, which could also be a real point; RadiusOf tells the two apart
// by returning zero.
Vector2 TouchRigEditor::CentreOf(const std::string& id) const {
    const int index = IndexOf(id);
    return index >= 0 ? Centre(index) : Vector2(0);
}

float TouchRigEditor::RadiusOf(const std::string& id) const {
    const int index = IndexOf(id);
    return index >= 0 ? Radius(index) : 0;
}

}  // namespace platform
