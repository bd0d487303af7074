#pragma once
#include "platform/core/Math.h"

namespace platform {

// A 360-degree thumb stick in screen pixels. Its value points from the base centre to the thumb;
// its length grows from 0 at the edge of the dead zone to 1 at the rim, so the player walks slowly
// with the thumb near the centre and at full speed at the rim.
class TouchStick {
public:
    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Floating;
    float radius = 100;       // pixels of thumb travel from centre to full speed
    float deadZone = 0.12f;   // fraction of the radius that reads as zero
    bool followThumb = true;  // floating: the base is dragged along when the thumb passes the rim
    Vector2 restCenter{0};    // the base when idle; the fixed stick's only place

    // The stick for a thumb offset from the base centre.
    static Vector2 Evaluate(const Vector2& offset, float radius, float deadZone);

    void Begin(const Vector2& thumb);
    void Move(const Vector2& thumb);
    void End();

    bool active() const { return active_; }
    Vector2 value() const;
    Vector2 baseCenter() const { return active_ ? base_ : restCenter; }
    // Where to draw the knob: the thumb, held inside the rim.
    Vector2 knob() const;

private:
    bool active_ = false;
    Vector2 base_{0};
    Vector2 thumb_{0};
};

}  // namespace platform

#include "platform/data/FieldVisitor.h"
HM_ENUM_NAMES(platform::TouchStick::Mode, "Fixed", "Floating");
