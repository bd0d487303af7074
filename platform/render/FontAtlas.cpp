#include "platform/render/FontAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {
namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

// Latin with accents, general punctuation (dashes, quotes, ellipsis, bullet), the euro and trade marks,
// and the marks of a task's state (white circle, check mark, ballot x).
const ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x2044, 0x20AC, 0x20AC, 0x2122, 0x2122,
                                0x25CB, 0x25CB, 0x2713, 0x2713, 0x2717, 0x2717, 0};

ImFont* AddFace(ImFontAtlas& atlas, bool isBold, float pixelSize) {
    const std::filesystem::path file = FontAtlas::FindFontFile(isBold);
    ImFontConfig config;
    // Drawn scaled down from a large bake, so sub-pixel oversampling buys nothing but memory.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    if (file.empty()) {
        Log::Error(
            "FontAtlas: no DejaVu Sans{} font found (install fonts-dejavu-core); using the built-in font",
            isBold ? " Bold" : "");
        config.SizePixels = pixelSize;
        return atlas.AddFontDefault(&config);
    }
    return atlas.AddFontFromFileTTF(file.string().c_str(), pixelSize, &config, kGlyphRanges);
}

}  // namespace

FontAtlas& FontAtlas::Shared() {
    static FontAtlas shared;
    return shared;
}

FontAtlas::FontAtlas() {
    Build();
}

FontAtlas::~FontAtlas() = default;

void FontAtlas::Rebuild(float pixelSize) {
    bakeSize_ = std::clamp(pixelSize, 8.0f, 256.0f);
    Build();
}

float FontAtlas::BakeSizeForScreen(int screenHeight, float dpi) {
    // Big UI text is about a tenth of the screen height; density raises the floor on small phones.
    const float bySize = static_cast<float>(screenHeight) / 10.0f;
    const float byDensity = kDefaultBakeSize * std::max(dpi, 1.0f) / 320.0f;
    return std::clamp(std::ceil(std::max({kDefaultBakeSize, bySize, byDensity}) / 8.0f) * 8.0f, 8.0f, 256.0f);
}

void FontAtlas::Build() {
    // Keep the old texture id: the renderer replaces it when it sees the new generation.
    const ImTextureID oldId = atlas_ ? atlas_->TexID : ImTextureID{};
    if (!atlas_) atlas_ = std::make_unique<ImFontAtlas>();
    atlas_->Clear();
    atlas_->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    regular_ = AddFace(*atlas_, false, bakeSize_);
    bold_ = AddFace(*atlas_, true, bakeSize_);
    atlas_->Build();
    // The renderer reads RGBA32; building it now keeps the first frame from paying for it.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
    atlas_->TexID = oldId;
    ++generation_;
}

float FontAtlas::Advance(char32_t codepoint, float pixelSize, bool isBold) const {
    const ImFont* face = font(isBold);
    const ImWchar c = codepoint <= IM_UNICODE_CODEPOINT_MAX ? static_cast<ImWchar>(codepoint) : ImWchar{'?'};
    return face->GetCharAdvance(c) * (pixelSize / face->FontSize);
}

float FontAtlas::Ascent(float pixelSize, bool isBold) const {
    const ImFont* face = font(isBold);
    return face->Ascent * (pixelSize / face->FontSize);
}

Vector2 FontAtlas::MeasureText(std::string_view utf8, float pixelSize, bool isBold, float wrapWidth) const {
    const ImVec2 size =
        font(isBold)->CalcTextSizeA(pixelSize, FLT_MAX, wrapWidth, utf8.data(), utf8.data() + utf8.size());
    return {size.x, size.y};
}

std::filesystem::path FontAtlas::FindFontFile(bool isBold) {
    const char* name = isBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::error_code error;
    for (const std::filesystem::path& dir :
         {Paths::streamingAssetsPath() / "ui" / "fonts", std::filesystem::path(kSystemFontDir)}) {
        const std::filesystem::path file = dir / name;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

}  // namespace platform
