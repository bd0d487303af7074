/*
 * Formats a colour as hexadecimal text.
 */
#include "framework/actor/ColorUtils.h"

#include <cstdio>

namespace Varnholt {

std::string ColorUtils::ColorToHex(const Color32& color) {
    // Seven characters and the terminating zero fill it exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

}  // namespace Varnholt
