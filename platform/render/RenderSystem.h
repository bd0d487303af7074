#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderStats.h"

namespace platform {

class GlRenderer;
class Overlay;
class Texture;

// The renderer as an engine service: draws the frame at EndFrame. Without a GL backend (headless
// runs, component tests) it is the null renderer: the same scenes run and nothing GL is touched.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Hands over the GL backend of a window; its context must stay current while attached.
    void AttachBackend(std::unique_ptr<GlRenderer> backend);
    void DetachBackend();
    bool hasBackend() const { return backend_ != nullptr; }
    GlRenderer* backend() const { return backend_.get(); }

    void EndFrame() override;
    const RenderStats& stats() const { return stats_; }
    void SetFrameTime(float milliseconds) { stats_.frameMilliseconds = milliseconds; }
    // Each pass waits for its pixels and counts the CPU time of every thread (for profiling).
    void SetFinishPasses(bool finish);

    // The 2D pass: overlays draw with ImGui after the 3D picture, in the order added.
    void AddOverlay(Overlay& overlay);
    void RemoveOverlay(Overlay& overlay);
    void DrawOverlays();
    // What ImGui::Image needs to show `texture` (a video frame, a render texture); nullptr
    // without a window.
    void* TextureHandle(const Texture& texture);

private:
    std::unique_ptr<GlRenderer> backend_;
    std::vector<Overlay*> overlays_;
    RenderStats stats_;
};

}  // namespace platform
