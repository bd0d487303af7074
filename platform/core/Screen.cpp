/*
 * Keeps one screen record for the whole process, which the setters overwrite and the getters read.
 */
#include "platform/core/Screen.h"

namespace platform {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 160;
    bool customSafeArea = false;
    Vector4 safeArea{0, 0, 1280, 720};
};
ScreenState& state() {
    static ScreenState screen;
    return screen;
}
}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}
float Screen::dpi() {
    return state().dpi;
}

Vector4 Screen::safeArea() {
    const ScreenState& s = state();
    // Without a custom area this follows the size, so a 800x600 screen gives (0, 0, 800, 600).
    return s.customSafeArea ? s.safeArea : Vector4(0, 0, s.width, s.height);
}

void Screen::Set(int width, int height, float dpi) {
    state().width = width;
    state().height = height;
    // A zero or negative density keeps the former one.
    if (dpi > 0) state().dpi = dpi;
}

void Screen::SetSafeArea(const Vector4& area) {
    state().safeArea = area;
    state().customSafeArea = true;
}

}  // namespace platform
