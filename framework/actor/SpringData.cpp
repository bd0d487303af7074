/*
 * Formats spring data as one line of text; %g drops trailing zeros, so default damping prints as
 * (0.25, 0.25, 0.25).
 */
#include "framework/actor/SpringData.h"

#include <cstdio>

namespace Varnholt {

namespace {
std::string VectorText(const platform::Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}
}  // namespace

std::string SpringData::ToString() const {
    return "Stiffness: " + VectorText(Stiffness) + " | Damping: " + VectorText(Damping);
}

}  // namespace Varnholt
