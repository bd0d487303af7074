/*
 * Keeps one process-wide loader and one resolver, which Load and Resolve call, returning nullptr
 * while none is installed.
 */
#include "platform/ui/UiTextures.h"

#include "platform/render/Texture.h"

namespace platform {
namespace {
UiTextures::Loader& loader() {
    // Built on first use, so a setter called during static initialisation still finds a
    // constructed function.
    static UiTextures::Loader installed;
    return installed;
}
UiTextures::TextureResolver& textureResolver() {
    static UiTextures::TextureResolver installed;
    return installed;
}
}  // namespace

void UiTextures::SetLoader(Loader value) {
    loader() = std::move(value);
}
std::shared_ptr<Texture> UiTextures::Load(const std::string& assetPath) {
    return loader() ? loader()(assetPath) : nullptr;
}
bool UiTextures::hasLoader() {
    return static_cast<bool>(loader());
}

void UiTextures::SetTextureResolver(TextureResolver value) {
    textureResolver() = std::move(value);
}
void* UiTextures::Resolve(const Texture& texture) {
    return textureResolver() ? textureResolver()(texture) : nullptr;
}

}  // namespace platform
