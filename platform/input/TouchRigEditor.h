#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/TouchRig.h"
#include "platform/input/TouchRigLayout.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class TouchCircle;

// The screen where the player places the touch controls: every control drawn where it sits, a drag
// moves one, the wheel or Smaller and Bigger resize the one picked last, Reset puts all back. Each
// change is kept at once (TouchRigCustomLayout) and the rig takes the new layout when the screen
// closes. Put it on a stretched, raycast-catching image of a full-screen panel; the circles are
// made under it.
class TouchRigEditor : public Component,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IScrollHandler {
    HM_COMPONENT(TouchRigEditor)

public:
    float sizeStep = 0.1f;  // of the authored size, per press or wheel notch
    Color controlColor{0.06f, 0.07f, 0.09f, 0.55f};
    Color selectedColor{0.96f, 0.72f, 0.22f, 0.7f};

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void Bigger();
    void Smaller();
    void ResetLayout();

    // The control picked last ("Jump", "Stick"), or "" before any.
    std::string selected() const;
    // Where a control is drawn now, in screen pixels; zero radius when there is no such control.
    Vector2 CentreOf(const std::string& id) const;
    float RadiusOf(const std::string& id) const;

private:
    void Load();
    void Build();
    void Place();
    int ControlAt(const Vector2& screen) const;
    int IndexOf(const std::string& id) const;
    void Resize(float step);
    Vector2 Centre(size_t index) const;
    float Radius(size_t index) const;

    TouchRigLayout authored_;
    TouchRigLayout shown_;  // with the player's changes and the drag under way
    TouchRig rig_;          // lays `shown_` out in pixels
    std::vector<std::string> ids_;  // index 0 is the stick, then the buttons in layout order
    std::vector<Ref<TouchCircle>> circles_;
    int selected_ = -1;
    Vector2 dragMm_{0};
};

}  // namespace platform
