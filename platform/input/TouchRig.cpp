/*
 * Turns finger events into what an on-screen stick, buttons and a look area read. SetLayout stores
 * a layout in millimetres and Layout turns it into pixels; hit tests use those pixels, so Layout
 * has to run after SetLayout before touches can land properly. FingerDown gives a finger one
 * owner, and FingerMove and FingerUp act by that owner until it lifts. Look motion and button
 * presses pile up in between, and the Take calls read and clear them.
 */
#include "platform/input/TouchRig.h"

#include <algorithm>

namespace platform {

namespace {
constexpr float kMillimetresPerInch = 25.4f;
// A button answers a little outside its drawn circle: thumbs land off-centre.
constexpr float kButtonSlop = 1.15f;
constexpr size_t kMaxFingers = 10;
}  // namespace

TouchRig::TouchRig() {
    fingers_.reserve(kMaxFingers);
    SetLayout(TouchRigLayout::Default());
}

void TouchRig::SetLayout(TouchRigLayout layout) {
    // Must come before the layout is replaced: releasing a finger indexes the old buttons by the
    // number it holds, which the new layout may not have.
    CancelFingers();
    layout_ = std::move(layout);
    buttons_.assign(layout_.buttons.size(), ButtonState{});
    laidOutDpi_ = -1;  // lay out again on the next call
}

// At 254 dpi a millimetre is 10 pixels. A 1080 by 620 safe area then fits 0.8 of a 135 mm design
// width and all of a 62 mm height, so the smaller factor, 0.8, gives 8 pixels per millimetre. The
// upper limit of 1 keeps controls at their authored physical size on larger screens.
void TouchRig::Layout(const Vector4& safeArea, float dpi) {
    if (safeArea == laidOutArea_ && dpi == laidOutDpi_) return;
    laidOutArea_ = safeArea;
    laidOutDpi_ = dpi;
    const float naturalPerMm = std::max(dpi, 1.f) / kMillimetresPerInch;
    const float fit = std::min(safeArea.z / naturalPerMm / std::max(layout_.designWidthMm, 1.f),
                               safeArea.w / naturalPerMm / std::max(layout_.designHeightMm, 1.f));
    const float scale = std::clamp(fit, layout_.minimumScale, 1.f);
    pixelsPerMm_ = naturalPerMm * scale;

    const Vector2 origin{safeArea.x, safeArea.y};
    const Vector2 size{safeArea.z, safeArea.w};
    auto place = [&](const Vector2& anchor, const Vector2& offsetMm) {
        // The anchor is a fraction of the safe area. With that area starting at 0, anchor {1, 0}
        // and offset {-20, 30} at 8 pixels per millimetre land at x = 1080 - 160 = 920, y = 240.
        return origin + anchor * size + offsetMm * pixelsPerMm_;
    };
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const TouchButtonLayout& button = layout_.buttons[i];
        buttons_[i].center = place(button.anchor, button.offsetMm);
        buttons_[i].radius = button.radiusMm * pixelsPerMm_;
    }
    stick_.mode = layout_.stickMode;
    stick_.radius = layout_.stickRadiusMm * pixelsPerMm_;
    stick_.deadZone = layout_.stickDeadZone;
    stick_.restCenter = place(layout_.stickAnchor, layout_.stickOffsetMm);
    stickZone_ = {origin.x + layout_.stickZone.x * size.x, origin.y + layout_.stickZone.y * size.y,
                  layout_.stickZone.z * size.x, layout_.stickZone.w * size.y};
}

// Compares distance relative to radius, so where buttons overlap the touch goes to the one it is
// proportionally deeper in: 15 pixels from a 50 pixel button (0.3) beats 12 pixels from a 20 pixel
// one (0.6). On a tie the later button wins.
int TouchRig::HitButton(const Vector2& position) const {
    int best = -1;
    float bestRatio = kButtonSlop;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const float ratio = glm::length(position - buttons_[i].center) / std::max(buttons_[i].radius, 1e-3f);
        if (ratio <= bestRatio) {
            best = static_cast<int>(i);
            bestRatio = ratio;
        }
    }
    return best;
}

bool TouchRig::StartsStick(const Vector2& position) const {
    // One finger holds the stick at a time; a second one in the zone falls through to the look
    // area.
    if (stick_.active()) return false;
    if (layout_.stickMode == TouchStick::Mode::Fixed)
        return glm::length(position - stick_.restCenter) <= stick_.radius * kButtonSlop;
    return position.x >= stickZone_.x && position.y >= stickZone_.y &&
           position.x <= stickZone_.x + stickZone_.z && position.y <= stickZone_.y + stickZone_.w;
}

// The order of tests decides overlaps: a rig button wins over other widgets, those win over the
// stick, and the look area takes the rest. A finger beyond the tenth is not recorded, so its later
// moves and lift are ignored.
TouchRig::Owner TouchRig::FingerDown(int64_t finger, const Vector2& position, const UiHitTest& overUi) {
    if (FindFinger(finger)) FingerUp(finger, position);  // a lost up event: start afresh
    if (fingers_.size() >= kMaxFingers) return Owner::None;

    Finger record{finger, Owner::None, -1, position};
    if (const int button = HitButton(position); button >= 0) {
        ButtonState& state = buttons_[button];
        record.owner = Owner::Button;
        record.button = button;
        ++state.fingers;
        if (layout_.buttons[button].toggle) state.latched = !state.latched;
        // A toggle reports a press only when it latches on: the first tap sets `pressed`, the
        // second just clears the latch. The flag outlives the finger until TakeButtonPress reads
        // it.
        if (!layout_.buttons[button].toggle || state.latched) state.pressed = true;
    } else if (overUi && overUi(position)) {
        record.owner = Owner::None;  // another widget's touch
    } else if (StartsStick(position)) {
        record.owner = Owner::Stick;
        stickFinger_ = finger;
        stick_.Begin(position);
    } else {
        record.owner = Owner::Look;
    }
    fingers_.push_back(record);
    return record.owner;
}

void TouchRig::FingerMove(int64_t finger, const Vector2& position) {
    Finger* record = FindFinger(finger);
    if (!record) return;
    if (record->owner == Owner::Stick) {
        stick_.Move(position);
    } else if (record->owner == Owner::Look) {
        // Only the first look finger down steers; a second one waits its turn.
        const auto steering = std::find_if(fingers_.begin(), fingers_.end(),
                                           [](const Finger& f) { return f.owner == Owner::Look; });
        if (&*steering == record) lookDelta_ += position - record->last;
    }
    // Waiting look fingers are tracked too, so one that takes over the steering starts from where
    // it is now and the view does not jump.
    record->last = position;
}

void TouchRig::FingerUp(int64_t finger, const Vector2& position) {
    Finger* record = FindFinger(finger);
    if (!record) return;
    // Counts the last stretch of motion up to the lift point.
    FingerMove(finger, position);
    // Copied because the record lives inside the vector that is about to shrink.
    const Finger released = *record;
    fingers_.erase(fingers_.begin() + (record - fingers_.data()));
    ReleaseFinger(released);
}

// Expects a finger already taken out of `fingers_`. Lifting off a button leaves its latch alone;
// letting go of the stick clears the latches tied to it.
void TouchRig::ReleaseFinger(const Finger& finger) {
    if (finger.owner == Owner::Button) {
        ButtonState& state = buttons_[finger.button];
        state.fingers = std::max(0, state.fingers - 1);
    } else if (finger.owner == Owner::Stick) {
        stick_.End();
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (layout_.buttons[i].releaseWithStick) buttons_[i].latched = false;
    }
}

void TouchRig::CancelFingers() {
    while (!fingers_.empty()) {
        const Finger released = fingers_.back();
        fingers_.pop_back();
        ReleaseFinger(released);
    }
    for (ButtonState& state : buttons_) state.latched = false;
    lookDelta_ = Vector2(0);
}

TouchRig::Owner TouchRig::OwnerOf(int64_t finger) const {
    for (const Finger& record : fingers_)
        if (record.id == finger) return record.owner;
    return Owner::None;
}

Vector2 TouchRig::TakeLookDelta() {
    const Vector2 delta = lookDelta_;
    lookDelta_ = Vector2(0);
    return delta;
}

// A plain button counts its fingers, so with two on it, it stays held until both lift.
bool TouchRig::ButtonHeld(size_t index) const {
    const ButtonState& state = buttons_[index];
    return layout_.buttons[index].toggle ? state.latched : state.fingers > 0;
}

bool TouchRig::TakeButtonPress(size_t index) {
    const bool pressed = buttons_[index].pressed;
    buttons_[index].pressed = false;
    return pressed;
}

// The pointer is good only until `fingers_` next gains or loses an entry.
TouchRig::Finger* TouchRig::FindFinger(int64_t finger) {
    for (Finger& record : fingers_)
        if (record.id == finger) return &record;
    return nullptr;
}

}  // namespace platform
