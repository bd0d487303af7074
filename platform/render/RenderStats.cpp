/*
 * Formats the frame's counters as text in a buffer the caller supplies, cutting off what does not
 * fit.
 */
#include "platform/render/RenderStats.h"

#include <cstdio>

namespace platform {

void RenderStats::DescribeObjects(char* out, size_t size) const {
    std::snprintf(out, size,
                  "%d drawn, culled %d by view, %d by distance, %d in unseen rooms, %d hidden behind walls; "
                  "%d shadow casters%s; "
                  "%d draw calls, %lld triangles",
                  visibleRenderers, frustumCulled, distanceCulled, roomCulled, occluded, shadowCasters,
                  shadowMapRefreshed ? " (static map redrawn)" : "", drawCalls, triangles);
}

void RenderStats::DescribePasses(char* out, size_t size) const {
    size_t used = 0;
    // Leaves an empty string when no pass is listed; the buffer must hold at least this one byte.
    out[0] = '\0';
    for (int p = 0; p < kRenderPassCount && used < size; ++p) {
        const Pass& entry = passes[static_cast<size_t>(p)];
        if (entry.drawCalls == 0 && entry.milliseconds < 0.005f) continue;
        const int written = std::snprintf(out + used, size - used, "%s%s %.2f ms %d calls %lld tris",
                                          used ? ", " : "", kRenderPassNames[p], entry.milliseconds,
                                          entry.drawCalls, entry.triangles);
        if (written < 0) break;
        // snprintf returns the length it wanted, not what fitted: 50 used of 64 plus an entry of
        // 40 makes 90, and the loop ends before size - used can wrap around.
        used += static_cast<size_t>(written);
    }
}

}  // namespace platform
