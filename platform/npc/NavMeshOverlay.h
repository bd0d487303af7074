#pragma once
// The navigation mesh drawn over the picture as thin lines (the polygons' edges), for the developer
// overlay. Shown and hidden with the console's `navmesh show|hide`.
#include "platform/render/Overlay.h"

namespace platform {

class RenderSystem;

class NavMeshOverlay final : public Overlay {
public:
    explicit NavMeshOverlay(RenderSystem& renderer);
    ~NavMeshOverlay() override;
    NavMeshOverlay(const NavMeshOverlay&) = delete;
    NavMeshOverlay& operator=(const NavMeshOverlay&) = delete;

    void DrawOverlay() override;

private:
    RenderSystem& renderer_;
};

}  // namespace platform
