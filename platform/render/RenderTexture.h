#pragma once
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

// A texture that cameras draw into (Camera::targetTexture) and the UI shows (video, previews).
// Data asset: a JSON file {"width": 512, "height": 512}. Pixels written with SetPixels (a video
// frame) are uploaded like any texture's.
class RenderTexture final : public Texture {
public:
    static constexpr const char* kAssetType = "RenderTexture";

    RenderTexture(int width, int height);
    static std::shared_ptr<RenderTexture> LoadAsset(const std::string& path, std::string& error);

    bool isRenderTarget() const override { return true; }
    // Changes the size; the next frame makes a new target of that size.
    void SetSize(int width, int height);
};

}  // namespace platform
