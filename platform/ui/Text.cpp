/*
 * Lays out a string with the widget's style and draws it line by line. Ensure rebuilds a layout
 * only when its key no longer matches the current inputs, and each of the three uses has its own
 * key, spans and layout. The Calculate methods store the preferred sizes, so the getters return
 * what the last pass left. Draw calls layout(), which picks the size and fills the draw cache that
 * Draw then reads.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {
namespace {
// Initialised during static initialisation, so the type is registered without an explicit call.
const bool registered = TypeRegistry::Add<Text>().done();
}

// lineSpacing is not part of the key because TextLayout never sees it: callers multiply the line
// count by lineHeight afterwards.
void Text::Ensure(Key& key, std::vector<TextSpan>& spans, TextLayout& out, float size, float wrap) {
    const bool rich = supportRichText;
    if (key.size == size && key.wrap == wrap && key.rich == rich && key.bold == bold() && key.text == text)
        return;
    // The runs hold byte offsets, so the key's copy must stay the exact text the layout was built
    // from; Draw takes its character pointers from it.
    key.text = text;
    key.size = size;
    key.wrap = wrap;
    key.rich = rich;
    key.bold = bold();
    if (rich)
        RichText::Parse(key.text, bold(), spans);
    else
        RichText::Plain(key.text, bold(), spans);
    out.Build(key.text, spans, size, wrap);
}

// Tries whole sizes downwards from the maximum, using the draw cache as working space. The minimum
// is returned untested, also when the maximum is not above it.
float Text::FitSize(const UiRect& rect) {
    if (!resizeTextForBestFit) return static_cast<float>(fontSize);
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : 0;
    for (int size = resizeTextMaxSize; size > resizeTextMinSize; --size) {
        const float s = static_cast<float>(size);
        Ensure(drawKey_, drawSpans_, drawLayout_, s, wrap);
        const float height = static_cast<float>(drawLayout_.lines().size()) * lineHeight(s);
        // With lineSpacing 1 and a height of 40, two lines fit at size 20 (40) but not at 21 (42).
        if (height <= rect.height && drawLayout_.width() <= rect.width) return s;
    }
    return static_cast<float>(resizeTextMinSize);
}

float Text::effectiveFontSize() {
    return FitSize(rectTransform().rect());
}

const TextLayout& Text::layout() {
    const UiRect rect = rectTransform().rect();
    const float size = FitSize(rect);
    // Still needed after FitSize, which builds nothing without best fit and stops one size above
    // the minimum when nothing fits.
    Ensure(drawKey_, drawSpans_, drawLayout_, size,
           horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : 0);
    return drawLayout_;
}

float Text::preferredWidth() const {
    return preferredWidth_;
}
float Text::preferredHeight() const {
    return preferredHeight_;
}

void Text::CalculateLayoutInputHorizontal() {
    const float size = static_cast<float>(fontSize);
    Ensure(widthKey_, widthSpans_, widthLayout_, size, 0);
    // Rounded up so that a rectangle given this width does not wrap over a fraction of a unit.
    preferredWidth_ = std::ceil(widthLayout_.width());
}

void Text::CalculateLayoutInputVertical() {
    const float size = static_cast<float>(fontSize);
    // Reads the rectangle's current width, so the horizontal pass must have settled it first.
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? rectTransform().rect().width : 0;
    Ensure(measureKey_, measureSpans_, measureLayout_, size, wrap);
    preferredHeight_ = static_cast<float>(measureLayout_.lines().size()) * lineHeight(size);
}

void Text::Draw(UiDrawContext& context) {
    const RectTransform& rt = rectTransform();
    const UiRect rect = rt.rect();
    // Must come before drawKey_ and drawSpans_ are read, since it may rebuild them.
    const TextLayout& lines = layout();
    const float size = drawKey_.size;
    const float step = lineHeight(size);
    size_t visible = lines.lines().size();
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // A height of 40 with a step of 14 shows 2 lines; the small addition keeps an exact
        // multiple from losing a line to rounding.
        visible =
            step > 0 ? std::min(visible, static_cast<size_t>(std::floor(rect.height / step + 1e-4f))) : 0;
    }
    if (visible == 0) return;
    const float blockHeight = static_cast<float>(visible) * step;
    // y runs up: for a height of 100 and a block of 28, middle alignment puts the top at rect.y +
    // 64.
    const float top = rect.y + rect.height - (rect.height - blockHeight) * AlignmentOnAxis(alignment, 1);
    const Matrix4& world = rt.localToWorldMatrix();
    // Pixels per canvas unit along the text's vertical axis (the canvas scale times local scales).
    const float scale = glm::length(Vector2(world[1]));
    const Color base = drawColor();
    const Color& tint = canvasRenderer().GetColor();
    for (size_t i = 0; i < visible; ++i) {
        const TextLayout::Line& line = lines.lines()[i];
        const float left = rect.x + (rect.width - line.width) * AlignmentOnAxis(alignment, 0);
        const float lineTop = top - static_cast<float>(i) * step;
        for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const TextLayout::Run& run = lines.runs()[r];
            const TextSpan& span = drawSpans_[run.span];
            // A span's own colour replaces the widget's but is still multiplied by the canvas
            // renderer's tint.
            const Color c = span.hasColor ? Color{span.color.r * tint.r, span.color.g * tint.g,
                                                  span.color.b * tint.b, span.color.a * tint.a}
                                          : base;
            // A span's size changes its glyphs only; the line step stays that of the widget's
            // size.
            const float runSize = span.size > 0 ? span.size : size;
            const Vector2 at = context.ToScreen(world, {left + run.x, lineTop});
            const char* begin = drawKey_.text.data() + run.begin;
            context.AddText(span.bold, runSize * scale, at, c, begin, drawKey_.text.data() + run.end);
        }
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "text", text);
    Field(v, "fontSize", fontSize);
    Field(v, "fontStyle", fontStyle);
    Field(v, "lineSpacing", lineSpacing);
    Field(v, "supportRichText", supportRichText);
    Field(v, "alignment", alignment);
    Field(v, "horizontalOverflow", horizontalOverflow);
    Field(v, "verticalOverflow", verticalOverflow);
    Field(v, "resizeTextForBestFit", resizeTextForBestFit);
    Field(v, "resizeTextMinSize", resizeTextMinSize);
    Field(v, "resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace platform
