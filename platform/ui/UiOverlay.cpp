/*
 * Connects canvas drawing and texture lookup to the renderer for as long as the object lives; the
 * renderer must outlive it.
 */
#include "platform/ui/UiOverlay.h"

#include <imgui.h>

#include "platform/data/AssetDatabase.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTextures.h"

namespace platform {

UiOverlay::UiOverlay(RenderSystem& renderer) : renderer_(renderer) {
    renderer_.AddOverlay(*this);
    UiTextures::SetLoader([](const std::string& path) { return AssetDatabase::Load<Texture>(path); });
    UiTextures::SetTextureResolver(
        [&renderer](const Texture& texture) { return renderer.TextureHandle(texture); });
}

UiOverlay::~UiOverlay() {
    UiTextures::SetLoader({});
    // The resolver holds a reference to the renderer, so it is cleared before it could dangle.
    UiTextures::SetTextureResolver({});
    renderer_.RemoveOverlay(*this);
}

void UiOverlay::DrawOverlay() {
    Canvas::DrawAll(*ImGui::GetBackgroundDrawList());
}

}  // namespace platform
