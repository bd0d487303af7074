/*
 * Makes render textures from a given size or from a JSON asset; a file that is unreadable, nested
 * too deeply or without a usable size gives a null result and a message.
 */
#include "platform/render/RenderTexture.h"

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Paths.h"

namespace platform {

RenderTexture::RenderTexture(int width, int height) {
    width_ = width;
    height_ = height;
    filter = Filter::Bilinear;
    wrap = Wrap::Clamp;
}

std::shared_ptr<RenderTexture> RenderTexture::LoadAsset(const std::string& path, std::string& error) {
    const std::optional<std::filesystem::path> inside = Paths::AssetFile(path, &error);
    if (!inside) return nullptr;
    const std::filesystem::path& file = *inside;
    const auto text = Files::ReadAllText(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return nullptr;
    }
    // Checked before parsing, so that text nested too deeply never reaches the parser.
    if (std::string deep; !JsonDepth::Within(*text, deep)) {
        error = file.string() + ": " + deep;
        return nullptr;
    }
    // With exceptions off, broken text gives a discarded value. That is no object, so both sizes
    // become 0 and fail the range check below, as a missing key does.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    const int width = json.is_object() ? json.value("width", 0) : 0;
    const int height = json.is_object() ? json.value("height", 0) : 0;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = file.string() + ": needs \"width\" and \"height\" between 1 and 8192";
        return nullptr;
    }
    auto texture = std::make_shared<RenderTexture>(width, height);
    texture->name = path;
    return texture;
}

void RenderTexture::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    // The old pixels were laid out for the old size.
    pixels_.clear();
    ++version_;
}

}  // namespace platform
