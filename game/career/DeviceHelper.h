#pragma once
#include <string>

// Phones and tablets by the screen's physical size: a diagonal of 6.5 inches or more is a tablet.
class DeviceHelper {
public:
    static bool IsTablet();
    static std::string GetDeviceType();
    // The same decision for a given screen, so that it can be asked without one.
    static bool IsTablet(int width, int height, float dpi);
};
