#pragma once
// Stepping up a ledge no taller than the step offset: the capsule is lifted by the step offset
// before it moves sideways and set down on whatever it reached. A step is kept only if it lands on
// walkable ground no higher than the step offset above the feet; otherwise the move is solved again
// without it.
#include "platform/core/Math.h"

namespace platform {

class CharacterStepUp {
public:
    // `feet`: height of the capsule's bottom at the start of the move. `skin`: the controller's skin.
    CharacterStepUp(float feet, float stepOffset, float skin);

    // A step is tried only when walking on the ground.
    static bool Allowed(bool grounded, const Vector3& motion, float stepOffset);

    // How far the lift went (it may be less than the step offset under a low ceiling).
    void Lifted(float height) { lifted_ = height; }
    float lifted() const { return lifted_; }
    bool stepped() const { return lifted_ > 0; }
    // The highest a ledge may be and still be stepped onto or rolled over.
    float top() const { return top_; }
    // A landing of the lifted capsule on a surface at `height`: above the top, the step failed.
    bool LandsTooHigh(float height) const { return stepped() && height > top_; }

private:
    float top_;
    float lifted_ = 0;
};

}  // namespace platform
