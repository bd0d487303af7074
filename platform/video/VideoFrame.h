#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// One decoded picture: RGBA, 8 bits a channel, rows bottom-up as GL and Texture::SetPixels take
// them, no padding between rows.
struct VideoFrame {
    int width = 0;
    int height = 0;
    int64_t index = -1;  // frame number in the video, from 0
    double time = 0;     // seconds from the start
    std::vector<uint8_t> rgba;
};

}  // namespace platform
