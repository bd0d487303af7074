#pragma once
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::UserInterface {

// A push on a HUD spring, spread over `Distribution` physics steps.
struct UI_SpringForce {
    platform::Vector2 Force{0};
    int Distribution = 1;
    void Reflect(platform::FieldVisitor& v) {
        platform::Field(v, "Force", Force);
        platform::Field(v, "Distribution", Distribution);
    }
};

}  // namespace Varnholt::UserInterface
