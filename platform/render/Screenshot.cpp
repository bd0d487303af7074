/*
 * Writes a frame as a PNG by flipping its rows into a second buffer, saving that under a temporary
 * name and renaming it to the target.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
    // The cast comes first so that the product is worked out in size_t and not in int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = path + ": no picture to write";
        return false;
    }
    const int stride = width * 4;
    const std::string temporary = path + ".tmp";
    std::vector<uint8_t> topDown(static_cast<size_t>(stride) * height);
    // Rows are copied from the last to the first: with a height of 3, output row 0 comes from
    // input row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * stride],
                    &rgba[static_cast<size_t>(height - 1 - y) * stride], static_cast<size_t>(stride));
    if (!stbi_write_png(temporary.c_str(), width, height, 4, topDown.data(), stride)) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        std::filesystem::remove(temporary, code);
        error = path + ": cannot be written (" + code.message() + ")";
        return false;
    }
    return true;
}

}  // namespace platform
