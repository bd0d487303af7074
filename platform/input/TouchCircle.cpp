/*
 * Draws a round control in three layers: a filled disc, a ring of quads around it and a centred
 * label. The shapes are built in the rectangle's local units and passed on with its world matrix.
 * The number of segments and the label's size come from the radius in screen pixels instead, so
 * they suit the size actually seen.
 */
#include "platform/input/TouchCircle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/data/TypeRegistry.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {

namespace {
constexpr int kMaxSegments = 64;

const bool registered = TypeRegistry::Add<TouchCircle>().done();

Color Times(const Color& a, const Color& tint) {
    return {a.r * tint.r, a.g * tint.g, a.b * tint.b, a.a * tint.a};
}
}  // namespace

void TouchCircle::Draw(UiDrawContext& context) {
    const RectTransform& rt = rectTransform();
    const UiRect rect = rt.rect();
    const float radius = std::min(rect.width, rect.height) * 0.5f;
    if (radius <= 0) return;
    const Matrix4& world = rt.localToWorldMatrix();
    const Vector2 centre = rect.center();
    // The matrix's first column is the local x axis, so its length is the scale. Only x is
    // measured, which presumes that y is scaled alike.
    const float pixelsPerUnit = glm::length(Vector2(world[0]));
    const float screenRadius = radius * pixelsPerUnit;
    // Enough segments that the outline looks round at any size.
    const int segments = std::clamp(static_cast<int>(screenRadius / 2.5f), 16, kMaxSegments);

    // The arrays hold the largest count the clamp allows. A radius of 100 pixels gives 40
    // segments, and from 160 pixels up it stays at 64.
    std::array<Vector2, kMaxSegments> outer{};
    std::array<Vector2, kMaxSegments> inner{};
    // The disc ends where the rim begins, so a translucent rim does not blend with the disc's
    // colour. With radius 50 and rimWidth 0.07 the disc reaches 46.5.
    const float rimInner = radius * (1 - std::clamp(rimWidth, 0.f, 1.f));
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        outer[i] = centre + direction * radius;
        inner[i] = centre + direction * rimInner;
    }
    const Color& tint = canvasRenderer().GetColor();
    context.AddPolygon(world, std::span<const Vector2>(inner.data(), segments), {}, nullptr, drawColor());
    const Color rim = Times(rimColor, tint);
    if (rimWidth > 0) {
        for (int i = 0; i < segments; ++i) {
            // The last quad wraps round to point 0 and closes the ring.
            const int next = (i + 1) % segments;
            const Vector2 quad[4] = {inner[i], outer[i], outer[next], inner[next]};
            context.AddPolygon(world, quad, {}, nullptr, rim);
        }
    }
    if (label.empty()) return;
    const FontAtlas& font = FontAtlas::Shared();
    const float pixelSize = LabelPixelSize(screenRadius);
    const Vector2 size = font.MeasureText(label, pixelSize, true);
    // Text is placed in screen pixels, unlike the polygons, so the centre is converted here first.
    const Vector2 middle = context.ToScreen(world, centre);
    context.AddText(true, pixelSize, middle - size * 0.5f, Times(labelColor, tint), label.data(),
                    label.data() + label.size());
}

// Starts from the height wanted and shrinks in proportion if the text is wider than 1.6 radii. On
// a 100 pixel radius, labelHeight 0.3 gives 30 pixels; a label 200 wide has room for 160 and drops
// to 24. The minimum wins over the fit, so a long label may then overrun the disc.
float TouchCircle::LabelPixelSize(float screenRadius) const {
    float pixelSize = std::max(screenRadius * labelHeight, minLabelPixels);
    const float width = FontAtlas::Shared().MeasureText(label, pixelSize, true).x;
    const float room = screenRadius * 1.6f;
    if (width > room) pixelSize = std::max(pixelSize * room / width, minLabelPixels);
    return pixelSize;
}

void TouchCircle::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "rimColor", rimColor);
    Field(v, "rimWidth", rimWidth);
    Field(v, "label", label);
    Field(v, "labelColor", labelColor);
    Field(v, "labelHeight", labelHeight);
    Field(v, "minLabelPixels", minLabelPixels);
}

}  // namespace platform
