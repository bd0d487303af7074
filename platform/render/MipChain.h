#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace platform {

// The smaller levels of an RGBA8 texture, box-filtered on the CPU and uploaded to the bound
// texture. The driver's own glGenerateMipmap compiles a blit program on its first use, which on a
// software rasteriser stalls the frame that first uploads a texture by hundreds of milliseconds.
class MipChain {
public:
    // Levels 1 and on of the `width` x `height` image at level 0, halving each side (an odd side
    // rounds down, never below 1); `replace` keeps the storage of a texture uploaded before at
    // this size. Reuses its buffers, so a texture updated every frame allocates nothing.
    void Upload(const uint8_t* pixels, int width, int height, bool replace);

    // One level down: each texel the mean of the (up to) 2x2 texels above it.
    static void Halve(const uint8_t* source, int width, int height, uint8_t* target);
    static int Half(int size) { return size > 1 ? size / 2 : 1; }

private:
    std::vector<uint8_t> levels_[2];  // the level just made and the one being made
};

}  // namespace platform
