/*
 * Splits marked-up text into spans that share one style, given as offsets into the original
 * string, so the text is neither copied nor stripped. Parse scans for tags, and ApplyTag updates a
 * color stack, a size stack and a bold counter that together form the style in force. Recognised
 * tags fall into the gaps between spans, while anything else that looks like a tag stays visible
 * as text.
 */
#include "platform/ui/RichText.h"

#include <charconv>

namespace platform {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr NamedColor kNamed[] = {
    {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},   {"brown", {0.647f, 0.165f, 0.165f, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    Color color;
    bool hasColor = false;
    int bold = 0;
    float size = 0;
};

// Applies the tag at text[0] == '<' to the style stacks; returns its length, or 0 if it is no tag.
size_t ApplyTag(std::string_view text, std::vector<Style>& colors, std::vector<float>& sizes, int& bold) {
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return 0;
    // Everything up to the first closing bracket is the candidate, and the match is exact and
    // case-sensitive, so a stray space makes it plain text. Italic tags are consumed without
    // changing the style.
    const std::string_view tag = text.substr(1, close - 1);
    if (tag == "b")
        ++bold;
    else if (tag == "/b")
        bold = bold > 0 ? bold - 1 : 0;
    else if (tag == "i" || tag == "/i") {
    } else if (tag == "/color") {
        // The bottom entry is the base style and is never popped, so surplus closing tags are
        // harmless and back() stays valid.
        if (colors.size() > 1) colors.pop_back();
    } else if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
    } else if (tag.starts_with("color=")) {
        Style style;
        std::string_view value = tag.substr(6);
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // A bad color rejects the tag before anything is pushed, so it is shown as text.
        if (!RichText::ParseColor(value, style.color)) return 0;
        style.hasColor = true;
        colors.push_back(style);
    } else if (tag.starts_with("size=")) {
        const std::string_view value = tag.substr(5);
        float size = 0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value: "12" passes, while "12px", an empty value and zero
        // are refused.
        if (result.ec != std::errc() || result.ptr != value.data() + value.size() || size <= 0) return 0;
        sizes.push_back(size);
    } else {
        return 0;
    }
    return close + 1;
}

}  // namespace

// Accepts a hash with 6 or 8 hex digits, or an exact lower-case name from the table. On failure
// the caller's color is left untouched.
bool RichText::ParseColor(std::string_view value, Color& color) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        float channels[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexDigit(hex[i]);
            const int low = HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) return false;
            // The digits "80" become 128 / 255, about 0.502. With six digits the fourth channel
            // keeps its initial 1, which is opaque.
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const NamedColor& named : kNamed) {
        if (named.name == value) {
            color = named.color;
            return true;
        }
    }
    return false;
}

void RichText::Plain(std::string_view text, bool baseBold, std::vector<TextSpan>& out) {
    out.clear();
    TextSpan span;
    // One span covers everything, even when the text is empty; Parse yields no span in that case.
    span.end = text.size();
    span.bold = baseBold;
    out.push_back(span);
}

void RichText::Parse(std::string_view text, bool baseBold, std::vector<TextSpan>& out) {
    out.clear();
    std::vector<Style> colors(1);
    std::vector<float> sizes(1, 0.0f);
    // A bold base counts as one open level, so a nested bold pair brings the count from 2 back to
    // 1 and the text stays bold.
    int bold = baseBold ? 1 : 0;
    TextSpan current;
    auto flush = [&](size_t end) {
        current.end = end;
        // Empty ranges are dropped, as between two adjacent tags or before a leading one.
        if (current.end > current.begin) out.push_back(current);
    };
    auto restyle = [&](size_t begin) {
        current.begin = begin;
        current.color = colors.back().color;
        current.hasColor = colors.back().hasColor;
        current.bold = bold > 0;
        current.size = sizes.back();
    };
    restyle(0);
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const size_t length = ApplyTag(text.substr(i), colors, sizes, bold)) {
                // The stacks have already changed, but the current span still holds its earlier
                // copy of the style, so the text before the tag keeps its look. For one letter, a
                // three-character bold tag and another letter, the spans are 0 to 1 and 4 to 5.
                flush(i);
                restyle(i + length);
                i += length;
                continue;
            }
        }
        // A bracket that starts no valid tag is stepped over as an ordinary character, and the
        // scan resumes right after it.
        ++i;
    }
    flush(text.size());
}

}  // namespace platform
