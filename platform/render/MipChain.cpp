/*
 * Builds the levels below a full-size RGBA8 image, each from the one above it, and uploads them to
 * the bound GL texture until both sides are 1. Level 0 is left to the caller.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace platform {

void MipChain::Halve(const uint8_t* source, int width, int height, uint8_t* target) {
    const int halfWidth = Half(width), halfHeight = Half(height);
    for (int y = 0; y < halfHeight; ++y) {
        // A side of 1 has no second row or column, so the clamp averages the single one with
        // itself. With a width of 5, halved to 2, columns 0 to 3 are read.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < halfWidth; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const uint8_t* a = source + (static_cast<size_t>(y0) * width + x0) * 4;
            const uint8_t* b = source + (static_cast<size_t>(y0) * width + x1) * 4;
            const uint8_t* c = source + (static_cast<size_t>(y1) * width + x0) * 4;
            const uint8_t* d = source + (static_cast<size_t>(y1) * width + x1) * 4;
            uint8_t* out = target + (static_cast<size_t>(y) * halfWidth + x) * 4;
            // Adding 2 rounds to the nearest value: 0, 0, 1 and 1 give 1 where plain division
            // would give 0.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
}

void MipChain::Upload(const uint8_t* pixels, int width, int height, bool replace) {
    const uint8_t* above = pixels;
    int level = 0;
    // A 4x1 image makes 2x1 and then 1x1; a 1x1 image uploads nothing.
    while (width > 1 || height > 1) {
        // The buffers alternate because `above` still points into the other one, which must not be
        // resized or overwritten while it is read.
        std::vector<uint8_t>& made = levels_[level % 2];
        const int halfWidth = Half(width), halfHeight = Half(height);
        made.resize(static_cast<size_t>(halfWidth) * halfHeight * 4);
        Halve(above, width, height, made.data());
        ++level;
        // glTexSubImage2D writes into existing storage, so `replace` needs levels of the same
        // sizes from an earlier upload.
        if (replace)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, halfWidth, halfHeight, GL_RGBA, GL_UNSIGNED_BYTE, made.data());
        else
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, halfWidth, halfHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         made.data());
        above = made.data();
        width = halfWidth;
        height = halfHeight;
    }
}

}  // namespace platform
