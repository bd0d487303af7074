#pragma once
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"

namespace platform {

// Breaks styled spans into lines: at spaces when a word would pass the wrap width, inside a word
// only when the word alone is wider, and at every '\n'. Widths come from the shared font atlas,
// so the headless layout measures exactly what the window draws.
class TextLayout {
public:
    struct Run {
        size_t begin, end;  // bytes of the source text
        size_t span;        // index into the spans
        float x;            // from the line's start
        float width;
    };
    struct Line {
        size_t firstRun, runCount;
        float width;  // without trailing spaces
    };

    // `wrapWidth` <= 0: no wrapping.
    void Build(std::string_view text, const std::vector<TextSpan>& spans, float fontSize, float wrapWidth);

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Run>& runs() const { return runs_; }
    float width() const;  // the widest line

private:
    struct Glyph {
        size_t begin;
        unsigned char length;
        size_t span;
        float advance;
        bool space;
    };
    void EmitLine(size_t first, size_t last);

    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    std::vector<Run> runs_;
};

}  // namespace platform
