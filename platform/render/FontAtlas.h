#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/Math.h"

struct ImFontAtlas;
struct ImFont;

namespace platform {

// The one font atlas of the game: DejaVu Sans regular and bold, rasterised on the CPU (no GL needed)
// so that headless layout measures text exactly as the window draws it. The renderer creates its
// ImGui context on atlas() and uploads the texture; after a Rebuild it re-uploads (see generation()).
// Glyphs are baked large and drawn scaled down, so text stays sharp on dense phone screens.
class FontAtlas {
public:
    static constexpr float kDefaultBakeSize = 64.0f;  // pixels per em at which glyphs are rasterised

    static FontAtlas& Shared();

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    ImFontAtlas* atlas() const { return atlas_.get(); }
    ImFont* regular() const { return regular_; }
    ImFont* bold() const { return bold_; }
    ImFont* font(bool isBold) const { return isBold ? bold_ : regular_; }
    float bakeSize() const { return bakeSize_; }
    // Counts rebuilds, so that a renderer knows its uploaded texture is stale.
    std::uint32_t generation() const { return generation_; }

    // Rasterises again at `pixelSize` per em (e.g. the largest text size the screen needs). The old
    // ImFont pointers become invalid. Call it outside an ImGui frame.
    void Rebuild(float pixelSize);
    // Picks a bake size for a screen: large enough that typical UI text is drawn scaled down.
    static float BakeSizeForScreen(int screenHeight, float dpi);

    // Measuring, in pixels at `pixelSize` per em. The line height equals the pixel size.
    float Advance(char32_t codepoint, float pixelSize, bool isBold) const;
    float Ascent(float pixelSize, bool isBold) const;
    Vector2 MeasureText(std::string_view utf8, float pixelSize, bool isBold, float wrapWidth = 0.0f) const;

    // The TTF for a face: a copy shipped under assets/ui/fonts when there is one (Android), else the
    // system's fonts-dejavu-core. Empty when neither exists.
    static std::filesystem::path FindFontFile(bool isBold);

private:
    void Build();

    std::unique_ptr<ImFontAtlas> atlas_;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    float bakeSize_ = kDefaultBakeSize;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
