#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// An RGBA8 image kept on the CPU; the GL backend uploads it when `version` changes. Data asset
// ("textures/ground.png"), or made in code (placeholders, video frames written with SetPixels).
class Texture {
public:
    static constexpr const char* kAssetType = "Texture";
    enum class Filter { Nearest, Bilinear, Trilinear };
    enum class Wrap { Repeat, Clamp };

    Texture() : id_(NextId()) {}
    Texture(int width, int height, Color fill);
    virtual ~Texture();

    // Reads a PNG or JPEG below the assets folder; nullptr with `error` naming the file otherwise.
    static std::shared_ptr<Texture> LoadAsset(const std::string& path, std::string& error);
    static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string& error);
    // A magenta and black checker: what a missing texture looks like.
    static const std::shared_ptr<Texture>& Placeholder();
    static const std::shared_ptr<Texture>& White();
    // A soft round spot, the default look of particles.
    static const std::shared_ptr<Texture>& SoftParticle();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Replaces the image (rows bottom-up, as GL reads them); the next frame uploads it.
    void SetPixels(int width, int height, const uint8_t* rgba);
    Color GetPixel(int x, int y) const;

    std::string name;
    Filter filter = Filter::Trilinear;
    Wrap wrap = Wrap::Repeat;

    uint32_t id() const { return id_; }
    uint32_t version() const { return version_; }
    virtual bool isRenderTarget() const { return false; }

    // A GPU copy lives exactly as long as its texture: the renderer turns tracking on while it
    // exists and frees the copies of the ids destroyed since it last asked. Nothing is freed for
    // being unused a while, so a texture that something still holds is never lost.
    static void TrackDestroyed(bool on);
    static void TakeDestroyed(std::vector<uint32_t>& ids);

protected:
    static uint32_t NextId();

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t id_;
    uint32_t version_ = 1;
};

}  // namespace platform
