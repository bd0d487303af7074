#pragma once
// How easy a target is to see, set by the target's own code each frame it changes (the player's
// stance and the light around it). Agents see a target at their view range times both factors,
// so a crouching figure in the dark is noticed only up close. Without it a target is fully visible.
#include "platform/core/Component.h"

namespace platform {

class NpcVisibility : public Component {
    HM_COMPONENT(NpcVisibility)

public:
    float stance = 1;  // 1 standing, smaller crouched or prone
    float light = 1;   // 1 lit, towards 0 in the dark

    void Reflect(FieldVisitor& v) override;

    // The share of the view range at which the target is seen; never below a fifth, since even
    // a prone figure in the dark is seen from a step away.
    float factor() const;
};

}  // namespace platform
