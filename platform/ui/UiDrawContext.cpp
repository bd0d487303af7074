/*
 * Converts widget geometry to screen pixels and appends it to one ImGui draw list. The constructor
 * pushes the font texture, UseTexture swaps that entry and the destructor pops it, so the context
 * holds one place on the texture stack throughout. Plain shapes sample the font atlas's white
 * pixel and so share a texture with text. Clips are not undone by the destructor: each PushClip
 * needs its own PopClip.
 */
#include "platform/ui/UiDrawContext.h"

#include <imgui.h>

#include <algorithm>

#include "platform/render/FontAtlas.h"

namespace platform {

UiDrawContext::UiDrawContext(ImDrawList& list, float screenHeight)
    : list_(list), screenHeight_(screenHeight) {
    ImFontAtlas& atlas = *FontAtlas::Shared().atlas();
    fontTexture_ = atlas.TexID;
    whiteUv_ = {atlas.TexUvWhitePixel.x, atlas.TexUvWhitePixel.y};
    currentTexture_ = fontTexture_;
    list_.PushTextureID(fontTexture_);
}

UiDrawContext::~UiDrawContext() {
    list_.PopTextureID();
}

void UiDrawContext::UseTexture(void* texture) {
    // currentTexture_ mirrors the top of the stack, so code pushing textures through list() must
    // pop them before drawing here again.
    if (texture == currentTexture_) return;
    list_.PopTextureID();
    list_.PushTextureID(texture);
    currentTexture_ = texture;
}

Vector2 UiDrawContext::ToScreen(const Matrix4& world, const Vector2& local) const {
    const Vector4 p = world * Vector4(local, 0, 1);
    // Flips y: on a screen 1080 high, a world y of 1000 lands at 80.
    return {p.x, screenHeight_ - p.y};
}

unsigned UiDrawContext::PackColor(const Color& color) const {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1 stays 255.
    auto channel = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a * groupAlpha));
}

void UiDrawContext::AddPolygon(const Matrix4& world, std::span<const Vector2> points,
                               std::span<const Vector2> uvs, void* texture, const Color& color) {
    const int count = static_cast<int>(points.size());
    if (count < 3 || color.a * groupAlpha <= 0) return;
    // A UV count that differs from the point count also falls back to plain colour, which keeps
    // the indexing below in range.
    const bool textured = texture != nullptr && uvs.size() == points.size();
    UseTexture(textured ? texture : fontTexture_);
    const ImU32 packed = PackColor(color);
    // Must match what is written below: 4 points need 6 indices and 4 vertices.
    list_.PrimReserve((count - 2) * 3, count);
    // Read after PrimReserve, which may restart the index count, and before PrimWriteVtx, which
    // advances it.
    const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        const Vector2 p = ToScreen(world, points[static_cast<size_t>(i)]);
        const Vector2 uv = textured ? uvs[static_cast<size_t>(i)] : whiteUv_;
        list_.PrimWriteVtx({p.x, p.y}, {uv.x, uv.y}, packed);
    }
    // Four points give the triangles 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) {
        list_.PrimWriteIdx(base);
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
}

void UiDrawContext::AddQuad(const Matrix4& world, const UiRect& rect, Vector2 uvTopLeft,
                            Vector2 uvBottomRight, void* texture, const Color& color) {
    // Clockwise on screen from the top left; the UVs below must keep the same order.
    const Vector2 points[4] = {
        {rect.x, rect.y + rect.height}, rect.max(), {rect.x + rect.width, rect.y}, rect.min()};
    const Vector2 uvs[4] = {
        uvTopLeft, {uvBottomRight.x, uvTopLeft.y}, uvBottomRight, {uvTopLeft.x, uvBottomRight.y}};
    AddPolygon(world, points, uvs, texture, color);
}

void UiDrawContext::AddText(bool bold, float pixelSize, Vector2 screenTopLeft, const Color& color,
                            const char* begin, const char* end) {
    if (color.a * groupAlpha <= 0 || begin == end) return;
    // ImGui draws glyphs with the current texture, so the font's has to be on top.
    UseTexture(fontTexture_);
    list_.AddText(FontAtlas::Shared().font(bold), pixelSize, {screenTopLeft.x, screenTopLeft.y},
                  PackColor(color), begin, end);
}

void UiDrawContext::PushClip(const UiRect& r) {
    // The upper edge becomes the smaller y: y 100 and height 200 on a 1080 screen clip from 780 to
    // 980.
    list_.PushClipRect({r.x, screenHeight_ - (r.y + r.height)}, {r.x + r.width, screenHeight_ - r.y}, true);
}

void UiDrawContext::PopClip() {
    list_.PopClipRect();
}

}  // namespace platform
