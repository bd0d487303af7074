/*
 * Creates sprites from a plain image or from a JSON file that names a texture and may give a
 * rectangle and a border. Loading needs only the image's size; the texture itself is fetched when
 * textureId is first asked for it. A failed load returns null, and the UV corners are worked out
 * from the rectangle and the texture size on request.
 */
#include "platform/ui/Sprite.h"

#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiTextures.h"

namespace platform {
namespace {

bool ImageSize(const std::string& assetPath, Vector2& size, std::string& error) {
    const std::optional<std::filesystem::path> inside = Paths::AssetFile(assetPath, &error);
    if (!inside) return false;
    const std::string file = inside->string();
    int width = 0, height = 0, channels = 0;
    // stbi_info reads the dimensions without decoding the pixels.
    if (!stbi_info(file.c_str(), &width, &height, &channels)) {
        error = "cannot read image '" + file + "'";
        return false;
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::string texturePath, Vector2 textureSize, UiRect rect,
                                       Vector4 border) {
    // The values are stored unchecked. The rectangle is in texture pixels with y counted down from
    // the top, as the UV methods expect.
    auto sprite = std::make_shared<Sprite>();
    sprite->texturePath_ = std::move(texturePath);
    sprite->textureSize_ = textureSize;
    sprite->rect_ = rect;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, std::string& error) {
    if (!EndsWith(path, ".json")) {
        Vector2 size;
        if (!ImageSize(path, size, error)) return nullptr;
        return Create(path, size, {0, 0, size.x, size.y});
    }
    const std::optional<std::filesystem::path> inside = Paths::AssetFile(path, &error);
    if (!inside) return nullptr;
    const std::string file = inside->string();
    const std::optional<std::string> text = Files::ReadAllText(file);
    if (!text) {
        error = "cannot open '" + file + "'";
        return nullptr;
    }
    // Nesting depth is tested on the raw text, before the parser builds a tree from it.
    if (std::string deep; !JsonDepth::Within(*text, deep)) {
        error = "'" + file + "': " + deep;
        return nullptr;
    }
    // With exceptions switched off, malformed text yields a discarded value, which the next test
    // turns into an error. That test also makes sure the key exists before it is indexed, as a
    // const lookup requires.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("texture") ||
        !json["texture"].is_string()) {
        error = "'" + file + "' needs a \"texture\" path";
        return nullptr;
    }
    const std::string texture = json["texture"].get<std::string>();
    Vector2 size;
    if (!ImageSize(texture, size, error)) return nullptr;
    UiRect rect{0, 0, size.x, size.y};
    Vector4 border(0);
    auto numbers = [&](const char* key, float* out) {
        // An absent key is fine and leaves the defaults in place: the whole image and no border. A
        // bad entry can leave the array half written, but the caller then gives up on the sprite.
        if (!json.contains(key)) return true;
        const auto& list = json[key];
        if (!list.is_array() || list.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i) {
            if (!list[i].is_number()) return false;
            out[i] = list[i].get<float>();
        }
        return true;
    };
    float r[4] = {rect.x, rect.y, rect.width, rect.height};
    float b[4] = {0, 0, 0, 0};
    if (!numbers("rect", r) || !numbers("border", b)) {
        error = "'" + file + "': \"rect\" and \"border\" are lists of four numbers";
        return nullptr;
    }
    return Create(texture, size, {r[0], r[1], r[2], r[3]}, {b[0], b[1], b[2], b[3]});
}

// Textures keep their rows bottom-up (GL's order), so v counts from the image's bottom edge.
Vector2 Sprite::uvTopLeft() const {
    // Without a size the corners span the whole texture, which avoids a division by zero.
    if (textureSize_.x <= 0 || textureSize_.y <= 0) return {0, 1};
    return {rect_.x / textureSize_.x, 1 - rect_.y / textureSize_.y};
}

Vector2 Sprite::uvBottomRight() const {
    if (textureSize_.x <= 0 || textureSize_.y <= 0) return {1, 0};
    // For a texture 100 high and a rectangle at y 10 with height 20, the top v is 0.9 and the
    // bottom v 0.7.
    return {(rect_.x + rect_.width) / textureSize_.x, 1 - (rect_.y + rect_.height) / textureSize_.y};
}

void* Sprite::textureId() const {
    // A miss is not remembered: the loader may exist once a window is up.
    if (!texture_) texture_ = UiTextures::Load(texturePath_);
    // Only the loaded texture is kept; its id is resolved on each call, and is null while there is
    // no texture.
    return texture_ ? UiTextures::Resolve(*texture_) : nullptr;
}

}  // namespace platform
