#pragma once

namespace platform {

// Something drawn in the 2D pass over the finished 3D picture with Dear ImGui draw calls (the
// user interface, the developer overlay). DrawOverlay runs inside an ImGui frame, once per
// rendered frame, in the order the overlays were added.
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void DrawOverlay() = 0;
};

}  // namespace platform
