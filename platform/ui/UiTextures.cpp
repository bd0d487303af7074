#include "platform/ui/UiTextures.h"

namespace platform {
namespace {
UiTextures::Resolver& resolver() {
    static UiTextures::Resolver installed;
    return installed;
}
UiTextures::TextureResolver& textureResolver() {
    static UiTextures::TextureResolver installed;
    return installed;
}
}  // namespace

void UiTextures::SetResolver(Resolver value) {
    resolver() = std::move(value);
}
void* UiTextures::Resolve(const std::string& assetPath) {
    return resolver() ? resolver()(assetPath) : nullptr;
}
bool UiTextures::hasResolver() {
    return static_cast<bool>(resolver());
}

void UiTextures::SetTextureResolver(TextureResolver value) {
    textureResolver() = std::move(value);
}
void* UiTextures::Resolve(const Texture& texture) {
    return textureResolver() ? textureResolver()(texture) : nullptr;
}

}  // namespace platform
