#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class Texture;

// How widgets find the GPU texture of an image file or of a texture object. The renderer installs a resolver
// that loads and uploads on first use; headless runs have none, and widgets then draw plain colour.
class UiTextures {
public:
    // Returns the texture handle as ImGui takes it (an ImTextureID), or nullptr when unavailable.
    using Resolver = std::function<void*(const std::string& assetPath)>;

    using TextureResolver = std::function<void*(const Texture& texture)>;

    static void SetResolver(Resolver resolver);
    static void* Resolve(const std::string& assetPath);
    static bool hasResolver();
    // For textures made at run time (video frames, render textures), which have no asset path.
    static void SetTextureResolver(TextureResolver resolver);
    static void* Resolve(const Texture& texture);
};

}  // namespace platform
