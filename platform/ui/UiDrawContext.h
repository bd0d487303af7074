#pragma once
#include <span>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

struct ImDrawList;

namespace platform {

// What widgets draw through: an ImGui draw list in screen pixels (y down), fed with geometry in
// each widget's local space (y up). Keeps the texture and clip stacks balanced.
class UiDrawContext {
public:
    UiDrawContext(ImDrawList& list, float screenHeight);
    ~UiDrawContext();
    UiDrawContext(const UiDrawContext&) = delete;
    UiDrawContext& operator=(const UiDrawContext&) = delete;

    ImDrawList& list() { return list_; }
    float screenHeight() const { return screenHeight_; }
    // Alpha of the enclosing canvas groups, multiplied into every colour drawn.
    float groupAlpha = 1;

    // A convex polygon (fan from the first point) in the local space of `world`. Without a
    // texture (nullptr) the UVs are ignored and the shape is plain colour.
    void AddPolygon(const Matrix4& world, std::span<const Vector2> points, std::span<const Vector2> uvs,
                    void* texture, const Color& color);
    void AddQuad(const Matrix4& world, const UiRect& rect, Vector2 uvTopLeft, Vector2 uvBottomRight,
                 void* texture, const Color& color);
    // Text at a point in screen pixels (top left of the line box, y down).
    void AddText(bool bold, float pixelSize, Vector2 screenTopLeft, const Color& color, const char* begin,
                 const char* end);

    // Clipping to a screen rectangle (pixels from the bottom left), intersected with the current one.
    void PushClip(const UiRect& screenRect);
    void PopClip();

    Vector2 ToScreen(const Matrix4& world, const Vector2& local) const;
    unsigned PackColor(const Color& color) const;

private:
    void UseTexture(void* texture);

    ImDrawList& list_;
    float screenHeight_;
    void* fontTexture_;
    void* currentTexture_;
    Vector2 whiteUv_;
};

}  // namespace platform
