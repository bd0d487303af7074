#pragma once
#include "platform/data/FieldVisitor.h"

namespace platform {

// Where content sits in its rectangle: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left/top, 0.5 centre, 1 right/bottom along axis 0 (horizontal) or 1 (vertical, from the top).
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int index = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

}  // namespace platform

HM_ENUM_NAMES(platform::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
