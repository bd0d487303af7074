#pragma once
#include <cstdint>
#include <string>

namespace Varnholt {

// A colour as four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

class ColorUtils {
public:
    // "#RRGGBB" in upper-case hexadecimal; alpha is dropped.
    static std::string ColorToHex(const Color32& color);
};

}  // namespace Varnholt
