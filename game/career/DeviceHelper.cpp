/*
 * Tells tablets from phones by turning pixels and density into a diagonal in inches.
 */
#include "game/career/DeviceHelper.h"

#include <cmath>

#include "platform/core/Screen.h"

namespace {
constexpr float kTabletDiagonalInches = 6.5f;
constexpr float kUnknownDpi = 160;  // what a screen that reports no density is taken to have
}  // namespace

bool DeviceHelper::IsTablet() {
    return IsTablet(platform::Screen::width(), platform::Screen::height(), platform::Screen::dpi());
}

bool DeviceHelper::IsTablet(int width, int height, float dpi) {
    // The negated test also catches NaN. A 1280 by 800 screen with no density counts as 8 by 5
    // inches, a diagonal of about 9.4, and so as a tablet.
    if (!(dpi > 0)) dpi = kUnknownDpi;
    const float inchesWide = static_cast<float>(width) / dpi;
    const float inchesHigh = static_cast<float>(height) / dpi;
    return std::sqrt(inchesWide * inchesWide + inchesHigh * inchesHigh) >= kTabletDiagonalInches;
}

std::string DeviceHelper::GetDeviceType() {
    return IsTablet() ? "AndroidTablet" : "AndroidPhone";
}
