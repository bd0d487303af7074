#pragma once
#include <array>
#include <cstddef>

namespace platform {

// The renderer's passes, in the order they run.
enum class RenderPass { Shadow, Opaque, Sky, Transparent, Effects, Post, Count };
inline constexpr int kRenderPassCount = static_cast<int>(RenderPass::Count);
inline constexpr const char* kRenderPassNames[kRenderPassCount] = {"shadow",      "opaque",  "sky",
                                                                   "transparent", "effects", "post"};

// What the last frame cost. Frame time is measured by the loop that runs the frames. Pass times are
// taken on the CPU around each pass, so a pass that waits for the rasteriser also carries the work
// queued before it.
struct RenderStats {
    struct Pass {
        float milliseconds = 0;
        int drawCalls = 0;
        long long triangles = 0;
    };

    float frameMilliseconds = 0;
    int drawCalls = 0;
    long long triangles = 0;
    int cameras = 0;
    int visibleRenderers = 0;
    int particles = 0;
    // Renderers left out, by the test that dropped them (all cameras of the frame together).
    int frustumCulled = 0;
    int distanceCulled = 0;
    int roomCulled = 0;
    int occluded = 0;  // wholly behind a large solid box (a house, a wall) nearer the camera
    int shadowCasters = 0;
    bool shadowMapRefreshed = false;  // the static casters were drawn again this frame
    std::array<Pass, kRenderPassCount> passes{};

    Pass& pass(RenderPass which) { return passes[static_cast<size_t>(which)]; }
    const Pass& pass(RenderPass which) const { return passes[static_cast<size_t>(which)]; }

    // Lines for --stats and the developer overlay, written into `out` (no allocation): the
    // renderers drawn and culled, then each pass that ran with its time, draw calls and triangles.
    void DescribeObjects(char* out, size_t size) const;
    void DescribePasses(char* out, size_t size) const;
};

}  // namespace platform
