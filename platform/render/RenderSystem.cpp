/*
 * Passes frames and texture requests on to the GL backend it owns, and does nothing, or returns
 * null, while none is attached. Overlays are kept as plain pointers, so each must be removed
 * before it is destroyed.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Screen.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Overlay.h"

namespace platform {

RenderSystem::RenderSystem() = default;
// Defined here, where GlRenderer is a complete type, because the unique_ptr member has to be able
// to delete it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::AttachBackend(std::unique_ptr<GlRenderer> backend) {
    backend_ = std::move(backend);
}
void RenderSystem::DetachBackend() {
    backend_.reset();
}

void RenderSystem::SetFinishPasses(bool finish) {
    if (backend_) backend_->finishPasses = finish;
}

void RenderSystem::EndFrame() {
    if (!backend_) return;
    backend_->Render(Screen::width(), Screen::height(), stats_);
}

void RenderSystem::AddOverlay(Overlay& overlay) {
    // An overlay added twice keeps its first place and is drawn once.
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
        overlays_.push_back(&overlay);
}

void RenderSystem::RemoveOverlay(Overlay& overlay) {
    std::erase(overlays_, &overlay);
}

void RenderSystem::DrawOverlays() {
    for (Overlay* overlay : overlays_) overlay->DrawOverlay();
}

void* RenderSystem::TextureHandle(const Texture& texture) {
    if (!backend_) return nullptr;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(backend_->TextureName(texture)));
}

}  // namespace platform
