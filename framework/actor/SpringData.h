#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// Per-axis stiffness (pull toward rest per physics step) and damping (fraction of velocity removed
// per physics step, 0..1) of a spring.
struct SpringData {
    platform::Vector3 Stiffness{0.1f};
    platform::Vector3 Damping{0.25f};

    static SpringData Default() { return {}; }
    // "Stiffness: (x, y, z) | Damping: (x, y, z)"
    std::string ToString() const;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Stiffness", Stiffness);
        Field(v, "Damping", Damping);
    }
};

}  // namespace Varnholt
