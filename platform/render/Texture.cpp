/*
 * Keeps images as RGBA8 bytes, each with its own id and a version number, so that a GPU copy can
 * be matched to its texture and refreshed. Pixels come from files through stb_image, from a fill
 * colour or from SetPixels, which raises the version. Destructors add their ids to a shared list
 * while tracking is on, and TakeDestroyed hands that list over. The built-in textures are made on
 * first use and then shared, so a change to one shows for every holder.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Paths.h"

namespace platform {

namespace {
// Rounds to the nearest byte: 0.5 gives 128, and 1 gives 255.5, cut to 255. The clamp keeps
// out-of-range colours from overflowing the cast.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

struct DestroyedIds {
    bool tracking = false;
    std::vector<uint32_t> ids;
};
// Never destroyed: textures held in statics die after every other static.
DestroyedIds& Destroyed() {
    static DestroyedIds* destroyed = new DestroyedIds;
    return *destroyed;
}
}  // namespace

Texture::~Texture() {
    DestroyedIds& destroyed = Destroyed();
    if (destroyed.tracking) destroyed.ids.push_back(id_);
}

void Texture::TrackDestroyed(bool on) {
    DestroyedIds& destroyed = Destroyed();
    destroyed.tracking = on;
    // Ids left from this period are dropped, so a later one starts empty.
    if (!on) destroyed.ids.clear();
}

void Texture::TakeDestroyed(std::vector<uint32_t>& ids) {
    DestroyedIds& destroyed = Destroyed();
    // The swap also gives the list the caller's old buffer to reuse; whatever ids that held are
    // cleared next.
    ids.swap(destroyed.ids);
    destroyed.ids.clear();
}

uint32_t Texture::NextId() {
    static uint32_t next = 1;
    return next++;
}

Texture::Texture(int width, int height, Color fill) : id_(NextId()) {
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = ToByte(fill.r);
        pixels_[i + 1] = ToByte(fill.g);
        pixels_[i + 2] = ToByte(fill.b);
        pixels_[i + 3] = ToByte(fill.a);
    }
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& path, std::string& error) {
    const std::optional<std::filesystem::path> file = Paths::AssetFile(path, &error);
    if (!file) return nullptr;
    auto texture = LoadFile(file->string(), error);
    if (texture) texture->name = path;
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // GL's first row is the bottom one
    // The final 4 makes stb_image deliver RGBA, the layout SetPixels expects, whatever channels
    // the file has.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width, height, data);
    texture->name = file;
    stbi_image_free(data);
    return texture;
}

void Texture::SetPixels(int width, int height, const uint8_t* rgba) {
    width_ = width;
    height_ = height;
    // Copies the bytes, so the caller may free its buffer at once. rgba must hold width * height *
    // 4 bytes.
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

const std::shared_ptr<Texture>& Texture::Placeholder() {
    static const std::shared_ptr<Texture> checker = [] {
        auto texture = std::make_shared<Texture>(8, 8, Color{1, 0, 1, 1});
        // Squares of 2x2 texels alternate: at (2, 0) the sum 1 + 0 is odd, so the colour is zeroed
        // while the alpha byte stays 255.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((x / 2 + y / 2) % 2) std::memset(&texture->pixels_[(y * 8 + x) * 4], 0, 3);
        texture->filter = Filter::Nearest;
        texture->name = "placeholder";
        return texture;
    }();
    return checker;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto texture = std::make_shared<Texture>(2, 2, Color{1, 1, 1, 1});
        texture->name = "white";
        return texture;
    }();
    return white;
}

const std::shared_ptr<Texture>& Texture::SoftParticle() {
    static const std::shared_ptr<Texture> spot = [] {
        constexpr int kSize = 64;
        auto texture = std::make_shared<Texture>(kSize, kSize, Color{1, 1, 1, 0});
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                // Fades from the centre to zero at the inscribed circle; the corners lie beyond
                // distance 1 and clamp to 0. At distance 0.5 the square is 0.25, stored as 64.
                const float falloff = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                texture->pixels_[(y * kSize + x) * 4 + 3] = ToByte(falloff * falloff);
            }
        }
        texture->wrap = Wrap::Clamp;
        texture->name = "soft-particle";
        return texture;
    }();
    return spot;
}

}  // namespace platform
