#pragma once
#include "platform/core/Math.h"

namespace platform {

// The drawable area in pixels and its density; the window sets it, headless runs keep the
// defaults (1280x720 at 160 dots per inch) unless a test sets other values.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom left.
    static Vector4 safeArea();  // x, y, width, height
    static void Set(int width, int height, float dpi);
    static void SetSafeArea(const Vector4& area);
};

}  // namespace platform
