/*
 * Turns a dragging thumb into a direction and strength. Begin sets the base, Move updates the
 * thumb until End, and value and knob derive their results from those two points on every call.
 */
#include "platform/input/TouchStick.h"

#include <algorithm>

namespace platform {

Vector2 TouchStick::Evaluate(const Vector2& offset, float radius, float deadZone) {
    const float distance = glm::length(offset);
    if (radius <= 0 || distance <= 0) return Vector2(0);
    const float dead = std::clamp(deadZone, 0.f, 0.99f) * radius;
    // Strength is rescaled from the edge of the dead zone, so it starts at 0 without a jump. With
    // radius 100 and dead zone 0.12, a thumb 56 pixels out gives (56 - 12) / (100 - 12) = 0.5.
    const float magnitude = std::clamp((distance - dead) / (radius - dead), 0.f, 1.f);
    return offset / distance * magnitude;
}

void TouchStick::Begin(const Vector2& thumb) {
    active_ = true;
    base_ = mode == Mode::Floating ? thumb : restCenter;
    thumb_ = thumb;
}

void TouchStick::Move(const Vector2& thumb) {
    if (!active_) return;
    thumb_ = thumb;
    if (mode != Mode::Floating || !followThumb) return;
    const Vector2 offset = thumb_ - base_;
    const float distance = glm::length(offset);
    // Dragging the base keeps the thumb on the rim, so turning back answers at once.
    if (distance > radius) base_ = thumb_ - offset / distance * radius;
}

void TouchStick::End() {
    active_ = false;
}

Vector2 TouchStick::value() const {
    return active_ ? Evaluate(thumb_ - base_, radius, deadZone) : Vector2(0);
}

Vector2 TouchStick::knob() const {
    if (!active_) return restCenter;
    const Vector2 offset = thumb_ - base_;
    const float distance = glm::length(offset);
    return distance > radius ? base_ + offset / distance * radius : thumb_;
}

}  // namespace platform
