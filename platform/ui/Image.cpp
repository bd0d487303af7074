/*
 * Turns a sprite or plain colour into textured quads and polygons for the draw context. Draw
 * settles the rectangle, the tint and the world matrix, then hands them to the path for the image
 * type. Sliced images become up to nine quads, straight fills one cropped quad, and radial fills a
 * polygon around a centre. Local y points up while texture regions are given from top left to
 * bottom right, so each path has to flip the vertical direction.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<Image>().done();

constexpr float kPi = 3.14159265358979f;

// Texture coordinates of a local point, for a sprite region spread over `rect`.
struct UvMap {
    UiRect rect;
    Vector2 uv0, uv1;  // top left, bottom right
    // v is turned over because uv0 belongs to the top edge, where local y is greatest. A rectangle
    // with no width or height maps to uv0 on that axis instead of dividing by zero.
    Vector2 operator()(const Vector2& p) const {
        const float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
        const float v = rect.height > 0 ? 1 - (p.y - rect.y) / rect.height : 0;
        return {uv0.x + (uv1.x - uv0.x) * u, uv0.y + (uv1.y - uv0.y) * v};
    }
};

// Where a ray from `c` (inside or on the edge of `r`) at `degrees` leaves the rectangle.
Vector2 ExitPoint(const UiRect& r, const Vector2& c, float degrees) {
    // Takes the nearest of the sides that the ray heads for. From the middle of a 100 by 100
    // rectangle at 0 degrees, the right side is reached at t = 50. Components close to zero are
    // left out, since the cosine of 90 degrees comes out as a tiny number rather than 0.
    const Vector2 d(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180));
    float t = 1e30f;
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] > 1e-6f)
            t = std::min(t, (r.max()[axis] - c[axis]) / d[axis]);
        else if (d[axis] < -1e-6f)
            t = std::min(t, (r.min()[axis] - c[axis]) / d[axis]);
    }
    return c + d * t;
}

// Largest centred rectangle with the proportions of `size`: a square sprite in 200 by 100 becomes
// 100 by 100, moved in by 50. Empty sizes return the rectangle unchanged, as no ratio exists.
UiRect FitAspect(const UiRect& r, const Vector2& size) {
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = size.x / size.y;
    UiRect fitted = r;
    if (r.width / r.height > aspect)
        fitted.width = r.height * aspect;
    else
        fitted.height = r.width / aspect;
    fitted.x = r.center().x - fitted.width / 2;
    fitted.y = r.center().y - fitted.height / 2;
    return fitted;
}
}  // namespace

// The sprite's region gives the natural size; a plain colour has none and reports 0.
float Image::preferredWidth() const {
    const Sprite* s = sprite.get();
    return s ? s->rect().width : 0;
}

float Image::preferredHeight() const {
    const Sprite* s = sprite.get();
    return s ? s->rect().height : 0;
}

void Image::Draw(UiDrawContext& context) {
    const RectTransform& rt = rectTransform();
    UiRect r = rt.rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite* s = sprite.get();
    if (preserveAspect && s && (type == Type::Simple || type == Type::Filled))
        r = FitAspect(r, s->rect().size());
    const Matrix4& world = rt.localToWorldMatrix();
    const Color c = drawColor();
    switch (type) {
        case Type::Sliced:
            DrawSliced(context, world, r, c);
            break;
        case Type::Filled:
            DrawFilled(context, world, r, c);
            break;
        default:
            // Simple and Tiled end up here. Without a sprite the quad has a null texture and the
            // full 0 to 1 coordinates.
            context.AddQuad(world, r, s ? s->uvTopLeft() : Vector2(0), s ? s->uvBottomRight() : Vector2(1),
                            s ? s->textureId() : nullptr, c);
    }
}

void Image::DrawSliced(UiDrawContext& context, const Matrix4& world, const UiRect& r, const Color& c) {
    const Sprite* s = sprite.get();
    // Without borders there is nothing to slice, so one stretched quad does. An empty region also
    // stops here, because its size is a divisor below.
    if (!s || s->border() == Vector4(0) || s->rect().width <= 0 || s->rect().height <= 0) {
        context.AddQuad(world, r, s ? s->uvTopLeft() : Vector2(0), s ? s->uvBottomRight() : Vector2(1),
                        s ? s->textureId() : nullptr, c);
        return;
    }
    Vector4 border = s->border();  // left, bottom, right, top
    // Borders wider than the rectangle shrink together, as the sliced image would overlap itself.
    const float scaleX = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1;
    // Bottom and top borders of 30 each in a height of 40 are scaled by 2/3 to 20 each, leaving no
    // middle row.
    const float scaleY = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1;
    const Vector2 uv0 = s->uvTopLeft();
    const Vector2 uv1 = s->uvBottomRight();
    // Borders as shares of the sprite's region, so that either direction of v works.
    const Vector2 region = s->rect().size();
    const Vector2 uvSpan = uv1 - uv0;  // x rightwards, y from top to bottom
    // Cut lines run left to right and bottom to top, and the texture cuts follow the same order.
    // The texture cuts use the unscaled borders, so a shrunken border still shows its whole
    // artwork.
    const float xs[4] = {r.x, r.x + border.x * scaleX, r.x + r.width - border.z * scaleX, r.x + r.width};
    const float ys[4] = {r.y, r.y + border.y * scaleY, r.y + r.height - border.w * scaleY, r.y + r.height};
    const float us[4] = {uv0.x, uv0.x + uvSpan.x * border.x / region.x,
                         uv1.x - uvSpan.x * border.z / region.x, uv1.x};
    const float vs[4] = {uv1.y, uv1.y - uvSpan.y * border.y / region.y,
                         uv0.y + uvSpan.y * border.w / region.y, uv0.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            const UiRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A side without a border, or a middle squeezed out by the borders, yields an empty
            // cell.
            if (cell.width <= 0 || cell.height <= 0) continue;
            // AddQuad receives the top left coordinates first, and the upper edge of a row is
            // entry row + 1.
            context.AddQuad(world, cell, {us[col], vs[row + 1]}, {us[col + 1], vs[row]}, s->textureId(), c);
        }
    }
}

void Image::DrawFilled(UiDrawContext& context, const Matrix4& world, const UiRect& r, const Color& c) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fill draws nothing, which also spares the radial path a polygon without area.
    if (amount <= 0) return;
    const Sprite* s = sprite.get();
    // Mapped over the full rectangle, so that a partial fill reveals part of the picture instead
    // of squeezing it.
    const UvMap uv{r, s ? s->uvTopLeft() : Vector2(0), s ? s->uvBottomRight() : Vector2(1)};
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        UiRect part = r;
        if (axis == 0) {
            part.width = r.width * amount;
            // Filling from the right keeps the right edge fixed: a quarter of a 200 wide image is
            // 50 wide and starts 150 in. Other origin values fill from the left.
            if (fillOrigin == Right) part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * amount;
            if (fillOrigin == Top) part.y = r.y + r.height - part.height;
        }
        context.AddQuad(world, part, uv({part.x, part.y + part.height}), uv({part.x + part.width, part.y}),
                        s ? s->textureId() : nullptr, c);
        return;
    }
    DrawRadial(context, world, r, c, amount);
}

// Builds the outline from the centre, the point where the starting ray leaves the rectangle, the
// corners passed on the way and the point where the final ray leaves. Angles are in degrees,
// anticlockwise from the right.
void Image::DrawRadial(UiDrawContext& context, const Matrix4& world, const UiRect& r, const Color& c,
                       float amount) {
    const Sprite* s = sprite.get();
    const UvMap uv{r, s ? s->uvTopLeft() : Vector2(0), s ? s->uvBottomRight() : Vector2(1)};
    const float sign = fillClockwise ? -1.0f : 1.0f;  // local y is up: clockwise lowers the angle
    Vector2 centre = r.center();
    float sweep = 360;
    float start = 0;
    // Indexes the four-entry tables below, so an authored value out of range must be pulled in.
    const int origin = std::clamp(fillOrigin, 0, 3);
    if (fillMethod == FillMethod::Radial360) {
        static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = kStart[origin];
    } else if (fillMethod == FillMethod::Radial180) {
        // Centre on the origin edge; the sweep runs over the half facing into the rectangle.
        static constexpr float kNormal[4] = {-90, 180, 90, 0};  // bottom, left, top, right
        static const Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = r.min() + r.size() * kEdge[origin];
        sweep = 180;
        // Starts along the origin edge. From the bottom, clockwise, -90 - 90 = -180 points left,
        // and the falling angle then passes through up and ends at right.
        start = kNormal[origin] + (fillClockwise ? -90.0f : 90.0f);
    } else {
        // Centre on the origin corner; the quarter faces into the rectangle.
        // Bottom left, top left, top right, bottom right.
        static constexpr float kInward[4] = {45, -45, -135, 135};
        static const Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = r.min() + r.size() * kCorner[origin];
        sweep = 90;
        // Starts on one side of the corner: bottom left, clockwise, gives 45 + 45 = 90, straight
        // up, and sweeps down to 0.
        start = kInward[origin] + (fillClockwise ? 45.0f : -45.0f);
    }
    const float swept = sweep * amount;
    // Holds the centre, two edge points and at most four corners, so 7 entries at the most.
    Vector2 points[8];
    float angles[4];
    Vector2 corners[4];
    int cornerCount = 0;
    for (const Vector2& corner :
         {r.min(), Vector2(r.x, r.y + r.height), r.max(), Vector2(r.x + r.width, r.y)}) {
        const Vector2 d = corner - centre;
        // A radial quarter is centred on a corner, and that corner has no direction from itself.
        if (glm::length(d) < 1e-4f) continue;
        // Degrees travelled from the start in the fill direction. Adding 720 keeps the fmod
        // argument positive. Clockwise from the bottom (-90), the lower left corner of a square at
        // -135 gives 45.
        float relative = std::fmod(sign * (std::atan2(d.y, d.x) * 180 / kPi - start) + 720.0f, 360.0f);
        // Corners on either bounding ray are dropped, as ExitPoint already supplies those points.
        if (relative <= 1e-4f || relative >= swept - 1e-4f) continue;
        int at = cornerCount++;
        // Insertion sort by angle: the corners are visited in a fixed order, but the outline needs
        // them in the order the sweep meets them.
        while (at > 0 && angles[at - 1] > relative) {
            angles[at] = angles[at - 1];
            corners[at] = corners[at - 1];
            --at;
        }
        angles[at] = relative;
        corners[at] = corner;
    }
    int count = 0;
    points[count++] = centre;
    points[count++] = ExitPoint(r, centre, start);
    for (int i = 0; i < cornerCount; ++i) points[count++] = corners[i];
    points[count++] = ExitPoint(r, centre, start + sign * swept);
    Vector2 uvs[8];
    for (int i = 0; i < count; ++i) uvs[i] = uv(points[i]);
    context.AddPolygon(world, std::span<const Vector2>(points, static_cast<size_t>(count)),
                       std::span<const Vector2>(uvs, static_cast<size_t>(count)),
                       s ? s->textureId() : nullptr, c);
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "sprite", sprite);
    Field(v, "type", type);
    Field(v, "fillMethod", fillMethod);
    Field(v, "fillOrigin", fillOrigin);
    Field(v, "fillAmount", fillAmount);
    Field(v, "fillClockwise", fillClockwise);
    Field(v, "fillCenter", fillCenter);
    Field(v, "preserveAspect", preserveAspect);
}

}  // namespace platform
