#pragma once
#include <algorithm>

#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// A force for a spring, spread over `Distribution` physics steps (1: at once).
struct SpringForce {
    platform::Vector3 Force{0};
    int Distribution = 1;

    // Scales the force; a scaled force is spread over at least one step.
    SpringForce operator*(float factor) const { return {Force * factor, std::max(Distribution, 1)}; }

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Force", Force);
        Field(v, "Distribution", Distribution);
    }
};

}  // namespace Varnholt
