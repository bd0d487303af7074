#pragma once

namespace platform {

// What the last frame cost. Frame time is measured by the loop that runs the frames.
struct RenderStats {
    float frameMilliseconds = 0;
    int drawCalls = 0;
    long long triangles = 0;
    int cameras = 0;
    int visibleRenderers = 0;
    int particles = 0;
};

}  // namespace platform
