#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/TouchRigLayout.h"
#include "platform/input/TouchStick.h"

namespace platform {

// The on-screen controls' logic, in screen pixels from the bottom left: which finger belongs to
// the stick, to a button or to the look area, and what each of them reads. A finger belongs to what
// it first touched for as long as it stays down, so a touch that starts on a button or the stick
// never turns the view, and the stick and the view work with two thumbs at once.
class TouchRig {
public:
    enum class Owner { None, Stick, Button, Look };
    // Whether some other widget lies under a screen point; such a touch is not the view's.
    using UiHitTest = std::function<bool(const Vector2& screen)>;

    TouchRig();

    void SetLayout(TouchRigLayout layout);
    const TouchRigLayout& layout() const { return layout_; }
    // Places the controls in a safe area (x, y, width, height in pixels) at a screen density; cheap
    // when nothing changed.
    void Layout(const Vector4& safeArea, float dpi);
    // Screen pixels per authored millimetre, after shrinking for a small screen.
    float pixelsPerMm() const { return pixelsPerMm_; }

    Owner FingerDown(int64_t finger, const Vector2& position, const UiHitTest& overUi = {});
    void FingerMove(int64_t finger, const Vector2& position);
    void FingerUp(int64_t finger, const Vector2& position);
    // Lets go of every finger (focus lost, the app went to the background).
    void CancelFingers();
    Owner OwnerOf(int64_t finger) const;
    bool anyFingerDown() const { return !fingers_.empty(); }

    // What the controls read now.
    Vector2 stickValue() const { return stick_.value(); }
    // Swipe motion of the steering look finger since the last call, in pixels (y up).
    Vector2 TakeLookDelta();
    size_t buttonCount() const { return buttons_.size(); }
    bool ButtonHeld(size_t index) const;
    // Whether the button went down since the last call; a tap shorter than a frame still counts.
    bool TakeButtonPress(size_t index);

    // Geometry for drawing.
    const TouchStick& stick() const { return stick_; }
    Vector2 ButtonCenter(size_t index) const { return buttons_[index].center; }
    float ButtonRadius(size_t index) const { return buttons_[index].radius; }
    // The floating stick's start area in pixels (x, y, width, height).
    const Vector4& stickZone() const { return stickZone_; }

private:
    struct Finger {
        int64_t id;
        Owner owner;
        int button;  // for Owner::Button
        Vector2 last;
    };
    struct ButtonState {
        Vector2 center{0};
        float radius = 0;
        int fingers = 0;
        bool latched = false;
        bool pressed = false;
    };

    int HitButton(const Vector2& position) const;
    bool StartsStick(const Vector2& position) const;
    Finger* FindFinger(int64_t finger);
    void ReleaseFinger(const Finger& finger);

    TouchRigLayout layout_;
    Vector4 laidOutArea_{-1};
    float laidOutDpi_ = -1;
    float pixelsPerMm_ = 1;
    Vector4 stickZone_{0};
    TouchStick stick_;
    int64_t stickFinger_ = 0;
    std::vector<ButtonState> buttons_;
    std::vector<Finger> fingers_;  // in the order they went down
    Vector2 lookDelta_{0};
};

}  // namespace platform
