#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/TouchButtonLayout.h"
#include "platform/input/TouchStick.h"

namespace platform {

class FieldVisitor;

// The authored layout of the touch rig: the stick and the buttons, in millimetres from corners of
// the screen's safe area. The look area is whatever the stick and buttons leave free.
struct TouchRigLayout {
    TouchStick::Mode stickMode = TouchStick::Mode::Floating;
    float stickRadiusMm = 11;     // thumb travel for full speed
    float stickDeadZone = 0.12f;  // fraction of the radius
    Vector2 stickAnchor{0, 0};
    Vector2 stickOffsetMm{26, 24};  // the resting (and the fixed) stick's centre
    // Where a floating stick may be put down: a rectangle in fractions of the safe area
    // (x, y, width, height from the bottom left).
    Vector4 stickZone{0, 0, 0.45f, 0.8f};
    // The layout is designed for a landscape phone this many millimetres wide and high; smaller
    // screens shrink it down to minimumScale so the controls still fit.
    float designWidthMm = 135;
    float designHeightMm = 62;
    float minimumScale = 0.75f;
    std::vector<TouchButtonLayout> buttons;

    // The rig for the player controls: fire, aim, jump, crouch, prone, reload around the right thumb,
    // run beside the stick, and pause and the item wheel at the top.
    static TouchRigLayout Default();

    void Reflect(FieldVisitor& v);
};

}  // namespace platform
