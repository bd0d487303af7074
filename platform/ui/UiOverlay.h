#pragma once
#include "platform/render/Overlay.h"

namespace platform {

class RenderSystem;

// Puts the canvases into the renderer's 2D pass (behind ImGui windows such as the developer
// overlay) and lets sprites find their GPU textures through the renderer.
class UiOverlay : public Overlay {
public:
    explicit UiOverlay(RenderSystem& renderer);
    ~UiOverlay() override;
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    void DrawOverlay() override;

private:
    RenderSystem& renderer_;
};

}  // namespace platform
