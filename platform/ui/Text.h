#pragma once
#include <string>
#include <vector>

#include "platform/data/FieldVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// A text widget in DejaVu Sans (regular or bold), with rich-text colour and bold tags, alignment,
// wrapping and overflow. Sizes are in canvas units; the atlas is baked large, so scaling stays sharp.
// Text is laid out in the rectangle's axes; a rotated text widget draws its lines unrotated.
class Text : public Graphic, public ILayoutElement {
    HM_COMPONENT(Text)

public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };  // italic draws upright
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text() { color = {50.0f / 255, 50.0f / 255, 50.0f / 255, 1}; }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Size the text is drawn at after best fit.
    float effectiveFontSize();
    float preferredWidth() const override;
    float preferredHeight() const override;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

    // The lines as drawn in the current rectangle (for tests and hit checks).
    const TextLayout& layout();
    void Draw(UiDrawContext& context) override;
    void Reflect(FieldVisitor& v) override;

private:
    struct Key {
        std::string text;
        float size = -1, wrap = -1;
        bool rich = false, bold = false;
        bool operator==(const Key&) const = default;
    };
    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    float lineHeight(float size) const { return size * lineSpacing; }
    // Lays out `text` at `size` with `wrap` into `out` unless `key` shows it is already done.
    void Ensure(Key& key, std::vector<TextSpan>& spans, TextLayout& out, float size, float wrap);
    float FitSize(const UiRect& rect);

    // As drawn; unwrapped (the preferred width); wrapped at the rectangle's width (the preferred
    // height). Kept apart so that each pass finds its layout still valid.
    Key drawKey_, widthKey_, measureKey_;
    std::vector<TextSpan> drawSpans_, widthSpans_, measureSpans_;
    TextLayout drawLayout_, widthLayout_, measureLayout_;
    float preferredWidth_ = 0;
    float preferredHeight_ = 0;
};

}  // namespace platform

HM_ENUM_NAMES(platform::Text::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic");
HM_ENUM_NAMES(platform::Text::HorizontalWrapMode, "Wrap", "Overflow");
HM_ENUM_NAMES(platform::Text::VerticalWrapMode, "Truncate", "Overflow");
