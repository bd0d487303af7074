#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class Texture;

// How widgets find the GPU texture of an image file or of a texture object. The window's 2D pass
// installs a loader and a resolver; headless runs have neither, and widgets then draw plain colour.
// Widgets keep the texture, not its GPU handle, and resolve the handle every time they draw, so a
// copy the renderer made again (a new window, a texture freed and reloaded) is never drawn stale.
class UiTextures {
public:
    // Loads the texture of an image file below the assets folder, or nullptr.
    using Loader = std::function<std::shared_ptr<Texture>(const std::string& assetPath)>;
    // Returns the texture handle as ImGui takes it (an ImTextureID), or nullptr when unavailable.
    using TextureResolver = std::function<void*(const Texture& texture)>;

    static void SetLoader(Loader loader);
    static std::shared_ptr<Texture> Load(const std::string& assetPath);
    static bool hasLoader();
    static void SetTextureResolver(TextureResolver resolver);
    static void* Resolve(const Texture& texture);
};

}  // namespace platform
