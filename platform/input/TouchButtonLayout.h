#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

class FieldVisitor;

// One on-screen button of the touch rig, placed in millimetres so that it is the same size under
// the thumb on every screen.
struct TouchButtonLayout {
    std::string control;            // the named button it holds ("Jump"); empty when it stands for a key
    KeyCode key = KeyCode::None;    // the key it stands for (the pause key, the item wheel key)
    std::string label;              // drawn on the button
    bool toggle = false;            // a tap latches it on, the next tap off (run, aim)
    bool releaseWithStick = false;  // a latched toggle drops when the stick is let go (run)
    Vector2 anchor{1, 0};           // the corner of the safe area it is placed from, 0..1 per axis
    Vector2 offsetMm{0};            // its centre from that corner, millimetres (y up)
    float radiusMm = 6;

    void Reflect(FieldVisitor& v);
};

}  // namespace platform
