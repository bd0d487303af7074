#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// A stretch of text in one style; `begin`/`end` index the source string, tags left out.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
    Color color;
    bool hasColor = false;  // false: the widget's own colour
    bool bold = false;
    float size = 0;  // 0: the widget's own size
};

// Splits markup into styled spans. Understood: <b> </b>, <i> </i> (accepted, drawn upright),
// <color=#RRGGBB> / <color=#RRGGBBAA> / <color=red> </color>, <size=N> </size>. Anything else,
// a malformed tag included, is kept as literal text.
class RichText {
public:
    static void Parse(std::string_view text, bool baseBold, std::vector<TextSpan>& out);
    static void Plain(std::string_view text, bool baseBold, std::vector<TextSpan>& out);
    // "#FFBB00", "#FFBB0080" or a colour name (red, green, blue, white, black, yellow, ...).
    static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace platform
