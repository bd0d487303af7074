/*
 * Turns styled spans into lines of runs. Build decodes the text into glyphs with their advances
 * and calls EmitLine at each line end, which merges a range of glyphs into runs and records the
 * line. Lines refer to runs, and runs to bytes and spans, by index, so the caller must keep the
 * matching text and spans.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/render/FontAtlas.h"

namespace platform {
namespace {

// One UTF-8 code point at text[i]; malformed bytes read as one '?' each.
char32_t Decode(std::string_view text, size_t i, unsigned char& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80) return lead;
    // The lead byte's high bits give the number of continuation bytes: 0xC3 >> 5 is 6, so one
    // follows.
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return U'?';
    // The mask keeps the lead's payload: for C3 A9 it leaves 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) return U'?';
        code = (code << 6) | (next & 0x3F);
    }
    // Set only on success; a failed sequence keeps length 1, so decoding resumes at the very next
    // byte.
    length = static_cast<unsigned char>(extra + 1);
    return code;
}

}  // namespace

float TextLayout::width() const {
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

void TextLayout::EmitLine(size_t first, size_t last) {
    Line line{runs_.size(), 0, 0};
    float x = 0;
    float visible = 0;
    for (size_t g = first; g < last; ++g) {
        const Glyph& glyph = glyphs_[g];
        Run* run = line.runCount > 0 ? &runs_.back() : nullptr;
        // Bytes skipped between two glyphs, such as a tag, start a new run even within one style,
        // since a run must be contiguous text.
        if (run && run->span == glyph.span && run->end == glyph.begin) {
            run->end += glyph.length;
            run->width += glyph.advance;
        } else {
            runs_.push_back({glyph.begin, glyph.begin + glyph.length, glyph.span, x, glyph.advance});
            ++line.runCount;
        }
        x += glyph.advance;
        // Advances of 8, 8 and a trailing space of 4 leave x at 20 but the line's width at 16.
        if (!glyph.space) visible = x;
    }
    line.width = visible;
    lines_.push_back(line);
}

void TextLayout::Build(std::string_view text, const std::vector<TextSpan>& spans, float fontSize,
                       float wrapWidth) {
    glyphs_.clear();
    lines_.clear();
    runs_.clear();
    const FontAtlas& fonts = FontAtlas::Shared();
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;  // index of the last space glyph on the current line
    float lineWidth = 0;
    for (size_t s = 0; s < spans.size(); ++s) {
        const TextSpan& span = spans[s];
        const float size = span.size > 0 ? span.size : fontSize;
        for (size_t i = span.begin; i < span.end;) {
            unsigned char length = 1;
            const char32_t code = Decode(text, i, length);
            if (code == U'\n') {
                EmitLine(lineStart, glyphs_.size());
                lineStart = glyphs_.size();
                lastSpace = SIZE_MAX;
                lineWidth = 0;
                i += length;
                continue;
            }
            const bool space = code == U' ' || code == U'\t';
            const float advance = fonts.Advance(code == U'\t' ? U' ' : code, size, span.bold);
            // Spaces never force a break, and a line needs one glyph before it can wrap, so a
            // glyph wider than the limit still gets placed.
            if (wrapWidth > 0 && !space && lineWidth + advance > wrapWidth && glyphs_.size() > lineStart) {
                const bool atSpace = lastSpace != SIZE_MAX && lastSpace >= lineStart;
                const size_t breakAt = atSpace ? lastSpace + 1 : glyphs_.size();
                EmitLine(lineStart, breakAt);
                lineStart = breakAt;
                lastSpace = SIZE_MAX;
                lineWidth = 0;
                // The glyphs after the break move to the new line. With a limit of 50 and advances
                // of 10, "abc defg" breaks at 'e': "abc " is emitted and 'd' carries over a width
                // of 10.
                for (size_t g = lineStart; g < glyphs_.size(); ++g) lineWidth += glyphs_[g].advance;
            }
            if (space) lastSpace = glyphs_.size();
            glyphs_.push_back({i, length, s, advance, space});
            lineWidth += advance;
            i += length;
        }
    }
    // Runs even with no glyphs left, so empty text has one line and a final '\n' adds an empty
    // one.
    EmitLine(lineStart, glyphs_.size());
}

}  // namespace platform
